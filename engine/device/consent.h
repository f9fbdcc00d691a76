#pragma once
// A consent SDK: where the player is (the privacy zone), whether the consent dialog is due, the
// dialog itself, and the answer it keeps.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {

enum class ConsentZone { Unknown = 0, None = 1, GDPR = 2, CCPA = 3 };
enum class ConsentStatus { Unknown = 0, NonPersonalized = 1, PartlyPersonalized = 2, Personalized = 3 };
// The should-show answer.
enum class ConsentShouldShow { Unknown = 0, True = 1, False = 2 };
enum class ConsentErrorCode { Unknown = 0, Internal = 1, Networking = 2, Inconsistent = 3 };

struct Consent {
    ConsentZone zone = ConsentZone::Unknown;
    ConsentStatus status = ConsentStatus::Unknown;
};

struct ConsentError {
    std::string reason;
    ConsentErrorCode code = ConsentErrorCode::Unknown;
};

class ConsentInfoUpdateListener {
public:
    virtual ~ConsentInfoUpdateListener() = default;
    virtual void onConsentInfoUpdated(const Consent& consent) = 0;
    // `error` is null when the SDK gave no error object.
    virtual void onFailedToUpdateConsentInfo(const ConsentError* error) = 0;
};

class ConsentFormListener {
public:
    virtual ~ConsentFormListener() = default;
    virtual void onConsentFormLoaded() = 0;
    virtual void onConsentFormError(const ConsentError& error) = 0;
    virtual void onConsentFormOpened() = 0;
    virtual void onConsentFormClosed(const Consent& consent) = 0;
};

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    virtual void load() = 0;
    virtual void showAsDialog() = 0;
};

// The dialog the player answers; the game draws it in its own interface and later calls
// `answer` with true for accept, false for decline. False when it cannot show one now.
using ConsentDialog = std::function<bool(std::function<void(bool accepted)> answer)>;

class ConsentManager {
public:
    virtual ~ConsentManager() = default;
    // Listeners are not owned: they must outlive the request (clear with cancel()).
    virtual void requestConsentInfoUpdate(const std::string& appKey, ConsentInfoUpdateListener* listener) = 0;
    virtual ConsentShouldShow shouldShowConsentDialog() const = 0;
    virtual ConsentZone consentZone() const = 0;
    virtual std::unique_ptr<ConsentForm> buildForm(ConsentFormListener* listener) = 0;
    // Drops every pending callback (the listener is going away).
    virtual void cancel() = 0;
};

const char* consentStatusName(ConsentStatus s);
const char* consentShouldShowName(ConsentShouldShow s);

} // namespace eng
