#pragma once
// The consent SDK of the emulated phone. The zone is given (the game knows which countries fall
// under which law); the dialog is the game's own; the answer is kept in a small file in the save
// folder ("consent_file.h"), so the dialog is not shown again once answered.
#include <memory>
#include <string>

#include "engine/device/consent.h"

namespace eng {

struct LocalConsentConfig {
    std::string file;                     // where the answer is kept
    ConsentZone zone = ConsentZone::None; // the player's zone
    ConsentDialog dialog;                 // shows the form; may be empty (the form then errors)
    float updateDelay = 0.25f;            // seconds until the information update answers
    float formDelay = 0.25f;              // seconds until the form has loaded
    int updateError = -1;   // >= 0: the update fails with this code; -2: without an error object
    bool formError = false; // the form fails to load
};

class LocalConsentManager : public ConsentManager {
public:
    explicit LocalConsentManager(LocalConsentConfig config);

    void requestConsentInfoUpdate(const std::string& appKey, ConsentInfoUpdateListener* listener) override;
    ConsentShouldShow shouldShowConsentDialog() const override;
    ConsentZone consentZone() const override { return updated_ ? config_.zone : ConsentZone::Unknown; }
    std::unique_ptr<ConsentForm> buildForm(ConsentFormListener* listener) override;
    void cancel() override { token_ = std::make_shared<int>(0); }

    // The kept answer, if there is one.
    bool answered() const { return answered_; }
    const Consent& consent() const { return consent_; }
    // Keeps an answer (the form calls it); false with `error` when the file cannot be written.
    bool store(ConsentStatus status, std::string& error);

private:
    class Form;
    void after(float delay, std::function<void()> fn);

    LocalConsentConfig config_;
    Consent consent_;
    bool answered_ = false;
    bool updated_ = false;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

} // namespace eng
