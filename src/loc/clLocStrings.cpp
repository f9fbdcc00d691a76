#include "loc/clLocStrings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "loc/clLocTypes.h"
#include "shared/clGameData.h"

using T = clLocStrings::tText;
using S = clLocStrings::tScale;

namespace {
// Texts only the first five languages have.
constexpr T mFirstFive(const char* en, const char* pt, const char* br, const char* es, const char* fr) {
    // The arguments go to indexes 0 to 4, and the six later slots are filled to keep the table at
    // eleven entries. Being constexpr, the helper lets these tables be built as constants, before
    // any start-up code can read them.
    return {en, pt, br, es, fr, "", "", "", "", "", ""};
}
// Portuguese, Brazilian and Spanish share one scale, French has its own, and indexes 5 to 10 take
// the last argument. A language outside these groups needs a table written out in full.
constexpr S mScales(eng::Vec2 en, eng::Vec2 ptBrEs, eng::Vec2 fr, eng::Vec2 rest) {
    return {en, ptBrEs, ptBrEs, ptBrEs, fr, rest, rest, rest, rest, rest, rest};
}
} // namespace

//                              EN  PT  BR  ES  FR  DE  IT  RU  JP  CN_S  CN_T
const T clLocStrings::cLST_COUNTRY{"en", "pt", "br", "es", "fr", "de", "it", "ru", "jp", "cn_s", "cn_t"};
const T clLocStrings::cLST_SUB_SHOP_BTN_NO_ADS{
    "no\nads",        "sem\nanúncios",      "sem\nanúncios", "sin\nanuncios", "sans\npub",
    "keine\nWerbung", "niente\npubblicità", "без\nрекламы",  "広告\nなし",    "无\n广告",
    "無\n廣告"};
const S clLocStrings::cLST_SUB_SHOP_NO_ADS_TEXT_SCALE =
    mScales({0.05f, 0.05f}, {0.05f, 0.05f}, {0.045f, 0.045f}, {0.05f, 0.05f});
const T clLocStrings::cLST_SUB_GAME_OVER_TITLE =
    mFirstFive("GAME OVER", "FIM DO JOGO", "FIM DE JOGO", "FIN DEL JUEGO", "PARTIE TERMINÉE");
const T clLocStrings::cLST_SUB_GAME_OVER_FREE = mFirstFive("free", "grátis", "grátis", "gratis", "gratuit");
const T clLocStrings::cLST_SUB_GAME_OVER_DESC_SCORE =
    mFirstFive("score", "pontos", "pontos", "puntos", "score");
const T clLocStrings::cLST_SUB_GAME_OVER_DESC_BEST =
    mFirstFive("best", "melhor", "melhor", "mejor", "record");
const T clLocStrings::cLST_SUB_GAME_OVER_DESC_SHARE =
    mFirstFive("SHARE", "PARTILHAR", "COMPARTILHAR", "COMPARTIR", "PARTAGER");
const S clLocStrings::cLST_SUB_GAME_OVER_DESC_SHARE_SCALE =
    mScales({0.1f, 0.1f}, {0.075f, 0.075f}, {0.075f, 0.075f}, {0.1f, 0.1f});
const T clLocStrings::cLST_SUB_GAME_OVER_DESC_NEW_BEST =
    mFirstFive("NEW BEST", "NOVO RECORDE", "NOVO RECORDE", "NUEVO RÉCORD", "NOUVEAU RECORD");
const S clLocStrings::cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE =
    mScales({0.06666666f, 0.06666666f}, {0.043f, 0.06f}, {0.043f, 0.043f}, {0.06666666f, 0.06666666f});
// Chinese (traditional) follows Chinese (simplified).
const S clLocStrings::cLST_SUB_GAME_OVER_DESC_BEST_SCALE =
    mScales({0.06f, 0.06f}, {0.05f, 0.05f}, {0.06f, 0.06f}, {0.06f, 0.06f});
const T clLocStrings::cLST_SUB_GAME_OVER_TAP_TO_RESTART =
    mFirstFive("TAP TO RESTART", "TOCA PARA RECOMEÇAR", "TOQUE PARA RECOMEÇAR", "TOCA PARA REINICIAR",
               "TOUCHE POUR REJOUER");
const T clLocStrings::cLST_SUB_MAIN_TAP_TO_PLAY =
    mFirstFive("TAP TO PLAY", "TOCA PARA JOGAR", "TOQUE PARA JOGAR", "TOCA PARA JUGAR", "TOUCHE POUR JOUER");
// "$" follows the number everywhere but in Japanese, where it leads.
const T clLocStrings::cLST_CURRENCY_PREFIX{"", "", "", "", "", "", "", "", "$", "", ""};
const T clLocStrings::cLST_CURRENCY_SUFFIX{"$", "$", "$", "$", "$", "$", "$", "$", "", "$", "$"};
const T clLocStrings::cLST_FREE_UPGRADE{"free upgrade",
                                        "melhoria grátis",
                                        "melhoria grátis",
                                        "mejora gratis",
                                        "amélioration gratuite",
                                        "gratis Upgrade",
                                        "potenziamento gratuito",
                                        "бесплатное улучшение",
                                        "無料アップグレード",
                                        "免费升级",
                                        "免費升級"};
const T clLocStrings::cLST_YOU_EARNED_T{"you earned",   "ganhaste", "você ganhou",    "has ganado",
                                        "tu as gagné",  "",         "hai guadagnato", "вы заработали",
                                        "獲得しました", "你获得了", "你獲得了"};
const T clLocStrings::cLST_THIS_RUN{"this run",
                                    "nesta corrida",
                                    "nesta corrida",
                                    "en esta carrera",
                                    "",
                                    "in diesem Lauf",
                                    "",
                                    "",
                                    "今回の走りで",
                                    "",
                                    ""};
const T clLocStrings::cLST_COLLECT{"collect",  "recolher", "coletar",  "recoger", "récupérer", "einsammeln",
                                   "raccogli", "забрать",  "受け取る", "领取",    "領取"};
const T clLocStrings::cLST_YOU_EARNED_W{"you earned",   "ganhaste", "você ganhou",    "has ganado",
                                        "tu as gagné",  "",         "hai guadagnato", "вы заработали",
                                        "獲得しました", "你获得了", "你獲得了"};
const T clLocStrings::cLST_WHILE_OFFLINE{"while offline",
                                         "enquanto estiveste fora",
                                         "enquanto estava offline",
                                         "sin conexión",
                                         "hors ligne",
                                         "offline",
                                         "",
                                         "",
                                         "オフライン中に",
                                         "",
                                         ""};
const T clLocStrings::cLST_REACH{"Reach",     "Alcança",    "Alcance", "Alcanza", "Atteins", "Erreiche",
                                 "Raggiungi", "Достигните", "",        "达到",    "達到"};
const T clLocStrings::cLST_TO_UNLOCK_A_NEW_ITEM{"m to unlock a new item",
                                                "m para um novo item",
                                                "m para um novo item",
                                                "m para desbloquear un nuevo objeto",
                                                "m pour débloquer un objet",
                                                "m, um einen neuen Gegenstand freizuschalten",
                                                "m per sbloccare un nuovo oggetto",
                                                "м, чтобы разблокировать новый предмет",
                                                "ｍに達成して新しいアイテムをアンロックしよう",
                                                "m可解锁新物品",
                                                "公尺即可解鎖一個新物品"};
const T clLocStrings::cLST_STRENGTH{"STRENGTH", "FORÇA", "FORÇA",  "FUERZA", "FORCE", "STÄRKE",
                                    "FORZA",    "СИЛА",  "パワー", "力量",   "力量"};
const T clLocStrings::cLST_THROW{"Throw",  "Lança",    "Arremesse", "Lanza", "Lance", "Wirf",
                                 "Lancia", "Бросайте", "",          "投掷",  "投擲"};
const T clLocStrings::cLST_HARDER{"% harder",    "% mais forte", "% mais forte", "% más fuerte",
                                  "% plus fort", "% stärker",    "% più forte",  "% сильнее",
                                  "%強く投げる", "% 更用力",     "% 更用力"};
const T clLocStrings::cLST_UPGRADE_FOR{"Upgrade for",
                                       "Melhorar por",
                                       "Melhorar por",
                                       "Mejorar por",
                                       "Améliorer pour",
                                       "Verbessern für",
                                       "Migliora per",
                                       "Улучшить за",
                                       "",
                                       "升级需要",
                                       "花費"};
const T clLocStrings::cLST_UPGRADE_FOR_SUFFIX{"", "", "", "", "", "", "", "", "でアップグレード", "", "升級"};
const T clLocStrings::cLST_SPEED{"SPEED",    "VELOCIDADE", "VELOCIDADE", "VELOCIDAD", "VITESSE", "TEMPO",
                                 "VELOCITÀ", "СКОРОСТЬ",   "スピード",   "速度",      "速度"};
const T clLocStrings::cLST_STONES_GO{"Stones go",       "As pedras vão",    "As pedras vão",
                                     "Las piedras van", "Les pierres vont", "Steine fliegen",
                                     "Le pietre vanno", "Камни летят",      "石が",
                                     "石头飞得",        "石頭飛得"};
const T clLocStrings::cLST_FASTER{"% faster",    "% mais rápido", "% mais rápido", "% más rápido",
                                  "% plus vite", "% schneller",   "% più veloci",  "% быстрее",
                                  "%速く飛ぶ",   "% 更快",        "% 更快"};
const T clLocStrings::cLST_SKIPPING{"SKIPPING", "SALTOS", "SALTOS", "REBOTES", "RICOCHETS", "HÜPFER",
                                    "RIMBALZI", "ПРЫЖКИ", "水切り", "打水漂",  "打水漂"};
const T clLocStrings::cLST_STONES_SKIP{"Stones skip",
                                       "As pedras saltam",
                                       "As pedras quicam",
                                       "Las piedras rebotan",
                                       "Les pierres ricochent",
                                       "Steine hüpfen",
                                       "Le pietre rimbalzano",
                                       "Камни прыгают",
                                       "石が",
                                       "石头弹跳",
                                       "石頭彈跳"};
const T clLocStrings::cLST_MORE{"% more",   "% mais",   "% mais",      "% más",  "% de plus", "% mehr",
                                "% in più", "% больше", "%多く跳ねる", "% 更多", "% 更多"};
const T clLocStrings::cLST_OFFLINE{"OFFLINE",    "OFFLINE", "OFFLINE", "SIN CONEXIÓN",
                                   "HORS LIGNE", "OFFLINE", "OFFLINE", "ОФЛАЙН",
                                   "オフライン", "离线",    "離線"};
const T clLocStrings::cLST_EARNING{"Earning",  "A ganhar", "Ganhando", "Ganando", "Gains", "Verdienst",
                                   "Guadagno", "Доход",    "収益",     "收益",    "收益"};
const T clLocStrings::cLST_PER_HOUR{"per hour", "por hora", "por hora", "por hora", "par heure", "pro Stunde",
                                    "all'ora",  "в час",    "毎時",     "",         ""};
const T clLocStrings::cLST_LV{"Lv", "Nv", "Nv", "Nv", "Nv", "St", "Lv", "Ур", "Lv", "等级", "等級"};
const T clLocStrings::cLST_NEW_BEST{"New Best!",        "Novo recorde!", "Novo recorde!", "¡Nuevo récord!",
                                    "Nouveau record !", "Neuer Rekord!", "Nuovo record!", "Новый рекорд!",
                                    "新記録！",         "新纪录！",      "新紀錄！"};
const T clLocStrings::cLST_TAP{"TAP",   "TOCA",    "TOQUE",  "TOCA", "TOUCHE", "TIPPEN",
                               "TOCCA", "НАЖМИТЕ", "タップ", "点击", "點擊"};
const T clLocStrings::cLST_UPGRADE{"UPGRADE",        "MELHORAR",   "MELHORAR", "MEJORAR",
                                   "AMÉLIORER",      "VERBESSERN", "MIGLIORA", "УЛУЧШИТЬ",
                                   "アップグレード", "升级",       "升級"};
const T clLocStrings::cLST_NEW_ITEM_UNLOCKED{"NEW ITEM\nUNLOCKED",
                                             "NOVO ITEM\nDESBLOQUEADO",
                                             "NOVO ITEM\nDESBLOQUEADO",
                                             "NUEVO OBJETO\nDESBLOQUEADO",
                                             "NOUVEL OBJET\nDÉBLOQUÉ",
                                             "NEUER GEGENSTAND\nFREIGESCHALTET",
                                             "NUOVO OGGETTO\nSBLOCCATO",
                                             "НОВЫЙ ПРЕДМЕТ\nРАЗБЛОКИРОВАН",
                                             "新アイテム\nアンロック",
                                             "新物品\n已解锁",
                                             "新物品\n已解鎖"};
const T clLocStrings::cLST_MAX{"MAX", "MÁX",  "MÁX",  "MÁX",  "MAX", "MAX",
                               "MAX", "МАКС", "最大", "最大", "最大"};
const T clLocStrings::cLST_SHARE_OMG_I_JUST_SCORED =
    mFirstFive("OMG! I scored", "OMG! Fiz", "Nossa! Fiz", "¡Dios! Hice", "OMG ! J'ai marqué");
const T clLocStrings::cLST_SHARE_GAME =
    mFirstFive("in #BrindleCove !", "em #BrindleCove !", "em #BrindleCove !", "en #BrindleCove !",
               "dans #BrindleCove !");
const T clLocStrings::cLST_SHARE_CAN_YOU_BEAT_MY_SCORE =
    mFirstFive("Can you beat my score?", "Consegues bater o meu recorde?", "Você consegue bater meu recorde?",
               "¿Puedes superar mi puntuación?", "Peux-tu battre mon score ?");
const T clLocStrings::cLST_POPUP_BTN_OK{"OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK"};
const T clLocStrings::cLST_POPUP_TITLE_PLEASE_WAIT{"please wait",    "aguarda",      "aguarde", "espera",
                                                   "patientez",      "bitte warten", "attendi", "подождите",
                                                   "お待ちください", "请稍候",       "請稍候"};
const T clLocStrings::cLST_POPUP_MSG_CONNECTING_TO_THE_STORE{"connecting to\nthe store...",
                                                             "a ligar à\nloja...",
                                                             "conectando à\nloja...",
                                                             "conectando con\nla tienda...",
                                                             "connexion à\nla boutique...",
                                                             "verbinde mit\ndem Store...",
                                                             "connessione\nallo store...",
                                                             "подключение\nк магазину...",
                                                             "ストアに\n接続中...",
                                                             "正在连接\n商店...",
                                                             "正在連線\n商店..."};
const T clLocStrings::cLST_POPUP_MSG_PLEASE_WAIT{
    "please wait...", "aguarda...",   "aguarde...",        "espera...", "patientez...", "bitte warten...",
    "attendi...",     "подождите...", "お待ちください...", "请稍候...", "請稍候..."};
const T clLocStrings::cLST_POPUP_TITLE_CONGRATULATIONS =
    mFirstFive("Congratulations!", "Parabéns!", "Parabéns!", "¡Felicidades!", "Félicitations !");
const T clLocStrings::cLST_POPUP_MSG_YOU_EARNED =
    mFirstFive("you got", "recebeste", "você recebeu", "has recibido", "tu as reçu");
const T clLocStrings::cLST_POPUP_MSG_NEW_CUBE_UNLOCKED =
    mFirstFive("New Cube Unlocked!", "Novo cubo desbloqueado!", "Novo cubo desbloqueado!",
               "¡Nuevo cubo desbloqueado!", "Nouveau cube débloqué !");
const T clLocStrings::cLST_POPUP_MSG_FAILED_TO_SHARE =
    mFirstFive("Failed to Share!", "Falha ao partilhar!", "Falha ao compartilhar!", "¡Error al compartir!",
               "Échec du partage !");
const T clLocStrings::cLST_POPUP_MSG_SCORE_SHARED =
    mFirstFive("Score shared!", "Pontuação partilhada!", "Pontuação compartilhada!",
               "¡Puntuación compartida!", "Score partagé !");
const T clLocStrings::cLST_POPUP_MSG_FREE_ORBS =
    mFirstFive("Free orbs", "Orbes grátis", "Orbes grátis", "Orbes gratis", "Orbes gratuits");
const T clLocStrings::cLST_POPUP_TITLE_OOPS{"oops!", "ups!", "opa!",     "¡uy!",   "oups !", "hoppla!",
                                            "ops!",  "упс!", "おっと！", "哎呀！", "哎呀！"};
const T clLocStrings::cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER{"please try\nagain later...",
                                                            "tenta novamente\nmais tarde...",
                                                            "tente novamente\nmais tarde...",
                                                            "inténtalo de\nnuevo más tarde...",
                                                            "réessaie\nplus tard...",
                                                            "bitte später\nerneut versuchen...",
                                                            "riprova\npiù tardi...",
                                                            "попробуйте\nпозже...",
                                                            "後でもう一度\nお試しください...",
                                                            "请稍后\n再试...",
                                                            "請稍後\n再試..."};
const T clLocStrings::cLST_POPUP_TITLE_ERROR{"error",  "erro",   "erro",   "erro",   "erreur",  "fehler",
                                             "errore", "ошибка", "エラー", "出错了", "發生錯誤"};
const T clLocStrings::cLST_POPUP_MSG_TRANSACTION_FAILED{"transaction\nfailed!",
                                                        "a transação\nfalhou!",
                                                        "a transação\nfalhou!",
                                                        "¡la transacción\nha fallado!",
                                                        "la transaction\na échoué !",
                                                        "Transaktion\nfehlgeschlagen!",
                                                        "transazione\nnon riuscita!",
                                                        "транзакция\nне удалась!",
                                                        "取引に\n失敗しました！",
                                                        "交易\n失败！",
                                                        "交易\n失敗！"};
const T clLocStrings::cLST_POPUP_MSG_NO_INTERNET{"no internet?",
                                                 "sem internet?",
                                                 "sem internet?",
                                                 "¿no hay conexión\na Internet?",
                                                 "pas d'Internet ?",
                                                 "kein Internet?",
                                                 "internet assente?",
                                                 "нет интернета?",
                                                 "インターネットが\nありませんか？",
                                                 "无网络？",
                                                 "無網路連線？"};
const T clLocStrings::cLST_POPUP_TITLE_ALERT = mFirstFive("alert", "alerta", "alerta", "alerta", "alerte");
const T clLocStrings::cLST_POPUP_MSG_TRANSACTIONS_HAVE_BEEN_RESTORED{"transactions\nrestored!",
                                                                     "transações\nrestauradas!",
                                                                     "transações\nrestauradas!",
                                                                     "¡transacciones\nrestauradas!",
                                                                     "transactions\nrestaurées !",
                                                                     "Käufe\nwiederhergestellt!",
                                                                     "transazioni\nripristinate!",
                                                                     "покупки\nвосстановлены!",
                                                                     "購入を\n復元しました！",
                                                                     "交易\n已恢复！",
                                                                     "交易\n已恢復！"};
const T clLocStrings::cLST_FEEDBACK_PERFECT{"PERFECT",      "PERFEITO", "PERFEITO", "PERFECTO",
                                            "PARFAIT",      "PERFEKT",  "PERFETTO", "ИДЕАЛЬНО",
                                            "パーフェクト", "完美",     "完美"};
const T clLocStrings::cLST_FEEDBACK_GOOD{"GOOD", "BOM",    "BOM",    "BIEN", "BIEN", "GUT",
                                         "BENE", "ХОРОШО", "グッド", "很好", "很好"};
const T clLocStrings::cLST_FEEDBACK_OK{"OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK"};
const T clLocStrings::cLST_POWER_BONUS{
    "Power Bonus!",         "Bónus de força!", "Bônus de força!", "¡Bonus de fuerza!",
    "Bonus de puissance !", "Kraftbonus!",     "Bonus potenza!",  "Бонус силы!",
    "パワーボーナス！",     "力量加成！",      "力量加成！"};

// The index is read on every call, so a language change takes effect at the next one. There is no
// fallback to English. A negative index becomes a huge unsigned value in the cast, which the
// bounds check of at() rejects like any other index past the end. The result points to a string
// literal and must not be freed.
const char* clLocStrings::mGet(const tText& aKey) {
    return aKey.at(static_cast<std::size_t>(clGameData::pLocalization.pLanguageIdx));
}

const std::vector<std::pair<std::string_view, const T*>>& clLocStrings::mAllTexts() {
#define LST(key)                                                                                             \
    { #key, &clLocStrings::key }
    static const std::vector<std::pair<std::string_view, const T*>> all{
        LST(cLST_COUNTRY),
        LST(cLST_SUB_SHOP_BTN_NO_ADS),
        LST(cLST_SUB_GAME_OVER_TITLE),
        LST(cLST_SUB_GAME_OVER_FREE),
        LST(cLST_SUB_GAME_OVER_DESC_SCORE),
        LST(cLST_SUB_GAME_OVER_DESC_BEST),
        LST(cLST_SUB_GAME_OVER_DESC_SHARE),
        LST(cLST_SUB_GAME_OVER_DESC_NEW_BEST),
        LST(cLST_SUB_GAME_OVER_TAP_TO_RESTART),
        LST(cLST_SUB_MAIN_TAP_TO_PLAY),
        LST(cLST_CURRENCY_PREFIX),
        LST(cLST_CURRENCY_SUFFIX),
        LST(cLST_FREE_UPGRADE),
        LST(cLST_YOU_EARNED_T),
        LST(cLST_THIS_RUN),
        LST(cLST_COLLECT),
        LST(cLST_YOU_EARNED_W),
        LST(cLST_WHILE_OFFLINE),
        LST(cLST_REACH),
        LST(cLST_TO_UNLOCK_A_NEW_ITEM),
        LST(cLST_STRENGTH),
        LST(cLST_THROW),
        LST(cLST_HARDER),
        LST(cLST_UPGRADE_FOR),
        LST(cLST_UPGRADE_FOR_SUFFIX),
        LST(cLST_SPEED),
        LST(cLST_STONES_GO),
        LST(cLST_FASTER),
        LST(cLST_SKIPPING),
        LST(cLST_STONES_SKIP),
        LST(cLST_MORE),
        LST(cLST_OFFLINE),
        LST(cLST_EARNING),
        LST(cLST_PER_HOUR),
        LST(cLST_LV),
        LST(cLST_NEW_BEST),
        LST(cLST_TAP),
        LST(cLST_UPGRADE),
        LST(cLST_NEW_ITEM_UNLOCKED),
        LST(cLST_MAX),
        LST(cLST_SHARE_OMG_I_JUST_SCORED),
        LST(cLST_SHARE_GAME),
        LST(cLST_SHARE_CAN_YOU_BEAT_MY_SCORE),
        LST(cLST_POPUP_BTN_OK),
        LST(cLST_POPUP_TITLE_PLEASE_WAIT),
        LST(cLST_POPUP_MSG_CONNECTING_TO_THE_STORE),
        LST(cLST_POPUP_MSG_PLEASE_WAIT),
        LST(cLST_POPUP_TITLE_CONGRATULATIONS),
        LST(cLST_POPUP_MSG_YOU_EARNED),
        LST(cLST_POPUP_MSG_NEW_CUBE_UNLOCKED),
        LST(cLST_POPUP_MSG_FAILED_TO_SHARE),
        LST(cLST_POPUP_MSG_SCORE_SHARED),
        LST(cLST_POPUP_MSG_FREE_ORBS),
        LST(cLST_POPUP_TITLE_OOPS),
        LST(cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER),
        LST(cLST_POPUP_TITLE_ERROR),
        LST(cLST_POPUP_MSG_TRANSACTION_FAILED),
        LST(cLST_POPUP_MSG_NO_INTERNET),
        LST(cLST_POPUP_TITLE_ALERT),
        LST(cLST_POPUP_MSG_TRANSACTIONS_HAVE_BEEN_RESTORED),
        LST(cLST_FEEDBACK_PERFECT),
        LST(cLST_FEEDBACK_GOOD),
        LST(cLST_FEEDBACK_OK),
        LST(cLST_POWER_BONUS)};
#undef LST
    return all;
}

std::int32_t clLocStrings::mChooseLanguage() {
    if (!eng::Context::exists() || !eng::settings().has("ui.language")) return cLANGUAGE_IDX_EN;
    const std::string v = eng::settings().getString("ui.language", "");
    std::int32_t idx = -1;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), idx);
    if (ec == std::errc() && end == v.data() + v.size() && idx >= 0 && idx < cLANGUAGE_COUNT) return idx;
    auto same = [](char a, char b) {
        auto fold = [](char c) {
            return c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        };
        return fold(a) == fold(b);
    };
    std::string codes;
    for (std::int32_t i = 0; i < cLANGUAGE_COUNT; ++i) {
        const std::string_view code = cLANGUAGE_CODES[static_cast<std::size_t>(i)];
        if (std::equal(v.begin(), v.end(), code.begin(), code.end(), same)) return i;
        codes += (i ? ", " : "") + std::string(code);
    }
    eng::logLine("ERROR: ui.language \"" + v + "\" is neither a language code (" + codes +
                 ") nor an index from 0 to 10; English (en) is used");
    return cLANGUAGE_IDX_EN;
}

void clLocTypes::mLocStrings() {
    clGameData::pLanguageChooser = &clLocStrings::mChooseLanguage;
}
