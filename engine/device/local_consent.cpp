/*
 * Plays the part of a consent SDK on the local machine: it reads a stored answer, reports consent
 * info after a set delay, and builds a form that asks through the configured dialog. The expected
 * order is requestConsentInfoUpdate, shouldShowConsentDialog, then buildForm with load and
 * showAsDialog. An answer goes through store(), which updates the consent in memory and the file.
 */
#include "engine/device/local_consent.h"

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/consent_file.h"

namespace eng {

class LocalConsentManager::Form : public ConsentForm {
public:
    Form(LocalConsentManager& owner, ConsentFormListener* listener) : owner_(owner), listener_(listener) {}

    void load() override {
        owner_.after(owner_.config_.formDelay, [this] {
            if (owner_.config_.formError || !owner_.config_.dialog)
                listener_->onConsentFormError(
                    {"the consent form could not be loaded", ConsentErrorCode::Internal});
            else {
                loaded_ = true;
                listener_->onConsentFormLoaded();
            }
        });
    }

    void showAsDialog() override {
        // Ignored until load() has succeeded and after the dialog has been shown once. A dialog
        // that could not be shown leaves shown_ false, so the call may be repeated.
        if (!loaded_ || shown_) return;
        // The answer can come long after this call, so it is dropped if the manager's token has
        // gone by then.
        std::weak_ptr<int> alive = owner_.token_;
        const bool shown = owner_.config_.dialog([this, alive](bool accepted) {
            if (alive.expired()) return;
            std::string error;
            // A failed write only warns: the answer holds in memory, and the listener still gets
            // it.
            if (!owner_.store(accepted ? ConsentStatus::Personalized : ConsentStatus::NonPersonalized, error))
                logLine("WARNING: consent answer not kept: " + error);
            listener_->onConsentFormClosed(owner_.consent_);
        });
        if (!shown) {
            listener_->onConsentFormError({"the consent dialog cannot be shown", ConsentErrorCode::Internal});
            return;
        }
        shown_ = true;
        owner_.after(0.0f, [this] { listener_->onConsentFormOpened(); });
    }

private:
    LocalConsentManager& owner_;
    ConsentFormListener* listener_;
    bool loaded_ = false;
    bool shown_ = false;
};

LocalConsentManager::LocalConsentManager(LocalConsentConfig config) : config_(std::move(config)) {
    consent_.zone = config_.zone;
    answered_ = readConsentAnswer(config_.file, config_.zone, consent_.status);
}

// The task is scheduled without an owner, so the token check is what stops it from running after
// the manager is destroyed.
void LocalConsentManager::after(float delay, std::function<void()> fn) {
    std::weak_ptr<int> alive = token_;
    scheduler().invoke(nullptr, delay, [alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

void LocalConsentManager::requestConsentInfoUpdate(const std::string&, ConsentInfoUpdateListener* listener) {
    after(config_.updateDelay, [this, listener] {
        // The configured value picks the outcome: -2 fails with a null error and leaves the zone
        // unknown, other negatives succeed, and 0 to 3 pick a reason. Anything higher becomes 0,
        // so 7 reports "unknown error".
        if (config_.updateError == -2) {
            listener->onFailedToUpdateConsentInfo(nullptr);
            return;
        }
        if (config_.updateError >= 0) {
            static const char* reasons[] = {"unknown error", "the SDK failed inside",
                                            "the consent server did not answer",
                                            "the SDK was called out of order"};
            const int code = config_.updateError > 3 ? 0 : config_.updateError;
            const ConsentError error{reasons[code], static_cast<ConsentErrorCode>(code)};
            updated_ = true; // the zone is known locally even when the server is not reached
            // The error is a local, so the pointer is valid only during this call.
            listener->onFailedToUpdateConsentInfo(&error);
            return;
        }
        updated_ = true;
        listener->onConsentInfoUpdated(consent_);
    });
}

ConsentShouldShow LocalConsentManager::shouldShowConsentDialog() const {
    if (!updated_) return ConsentShouldShow::Unknown;
    const bool lawful = config_.zone == ConsentZone::GDPR || config_.zone == ConsentZone::CCPA;
    // Under GDPR or CCPA this is True until an answer exists; in other zones it is False.
    return lawful && !answered_ ? ConsentShouldShow::True : ConsentShouldShow::False;
}

std::unique_ptr<ConsentForm> LocalConsentManager::buildForm(ConsentFormListener* listener) {
    // The form calls its listener without checking it, so none is built without one. The form also
    // keeps a reference to this manager and must not outlive it.
    if (!listener) return nullptr;
    return std::make_unique<Form>(*this, listener);
}

bool LocalConsentManager::store(ConsentStatus status, std::string& error) {
    consent_.status = status;
    answered_ = true;
    // Without a file name the answer is kept in memory only, which counts as success.
    return config_.file.empty() ||
           writeFileReplacing(config_.file, consentAnswerBytes(config_.zone, status), error);
}

} // namespace eng
