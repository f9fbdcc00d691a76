#include "platform/clToolsWrapper.h"

#include "engine/app/platform.h"

void clToolsWrapper::mAddNotification(const std::string& aTitle, const std::string& aBody,
                                      const std::string& aCancelLabel, const std::string& aFirstLabel,
                                      const std::string& aSecondLabel) {
    // Only looks the platform up: no platform of this game schedules notifications.
    (void)eng::Platform::device();
    (void)aTitle, (void)aBody, (void)aCancelLabel, (void)aFirstLabel, (void)aSecondLabel;
}
