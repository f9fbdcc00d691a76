/*
 * Accepts a notification's title, body and button labels and drops them, scheduling nothing on any
 * platform.
 */
#pragma once
// A platform-neutral front for local notifications.
#include <string>

class clToolsWrapper {
public:
    static void mAddNotification(const std::string& aTitle, const std::string& aBody,
                                 const std::string& aCancelLabel, const std::string& aFirstLabel,
                                 const std::string& aSecondLabel);
};
