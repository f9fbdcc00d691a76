/*
 * Delivers named posts to the components registered for each name. AddObserver and RemoveObserver
 * edit the lists in pNotifications, and both PostNotification forms build a clNotification and
 * hand it to mPost, which sends it to each live observer's game object before returning. The
 * static entry points go through Instance, which creates the center when its handle is empty.
 * Observers are held by handles, and mPost clears out the dead ones it meets.
 */
#include "ui/framework/clNotificationCenter.h"

#include <algorithm>
#include <any>

#include "engine/core/context.h"
#include "engine/core/log.h"

eng::Ref<clNotificationCenter> clNotificationCenter::pInstance;

std::string clNotification::mGetString(std::string_view key) const {
    if (!pData) return {};
    auto it = pData->find(key);
    if (it == pData->end()) return {};
    // get_if gives null when the entry holds an int, so a value of the wrong kind reads as an
    // empty string instead of throwing.
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return {};
}

int clNotification::mGetInt(std::string_view key, int fallback) const {
    if (!pData) return fallback;
    auto it = pData->find(key);
    if (it == pData->end()) return fallback;
    if (const auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

clNotificationCenter& clNotificationCenter::Instance() {
    // The handle is tested on every call, so a center that has been destroyed is replaced by a new
    // one with no registrations.
    if (clNotificationCenter* c = pInstance.get()) return *c;
    eng::GameObject* obj = eng::scene().createObject("Notification Center");
    pInstance = eng::Ref<clNotificationCenter>(obj->addComponent<clNotificationCenter>());
    return *pInstance;
}

void clNotificationCenter::onApplicationQuit() {
    pInstance.reset();
}

const std::vector<eng::Ref<eng::Component>>* clNotificationCenter::mObservers(std::string_view name) const {
    auto it = pNotifications.find(name);
    return it == pNotifications.end() ? nullptr : &it->second;
}

void clNotificationCenter::AddObserver(eng::Component* observer, std::string_view name) {
    clNotificationCenter& self = Instance();
    if (name.empty()) {
        eng::logLine("Null name specificed for notification in AddObserver.");
        return;
    }
    auto it = self.pNotifications.find(name);
    // The entry is made before the observer is checked, so a null observer still leaves the name
    // with an empty list, and a post to it then passes without the "not found" log.
    if (it == self.pNotifications.end())
        it = self.pNotifications.emplace(std::string(name), std::vector<eng::Ref<eng::Component>>{}).first;
    auto& list = it->second;
    // Registering the same component twice for a name keeps one entry, so it is not sent the post
    // twice.
    bool present = std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.refersTo(observer); });
    if (!present && observer) list.emplace_back(observer);
}

void clNotificationCenter::RemoveObserver(eng::Component* observer, std::string_view name) {
    clNotificationCenter& self = Instance();
    auto it = self.pNotifications.find(name);
    if (it == self.pNotifications.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return r.refersTo(observer); }),
               list.end());
    // A name without observers loses its entry, so later posts of it are logged as not found.
    if (list.empty()) self.pNotifications.erase(it);
}

void clNotificationCenter::PostNotification(eng::Component* sender, std::string_view name) {
    Instance().mPost(clNotification{eng::Ref<eng::Component>(sender), std::string(name), std::nullopt});
}

void clNotificationCenter::PostNotification(eng::Component* sender, std::string_view name,
                                            clNotificationData data) {
    Instance().mPost(clNotification{eng::Ref<eng::Component>(sender), std::string(name), std::move(data)});
}

void clNotificationCenter::mPost(clNotification notification) {
    if (notification.pName.empty()) {
        eng::logLine("Null name sent to PostNotification.");
        return;
    }
    auto it = pNotifications.find(notification.pName);
    if (it == pNotifications.end()) {
        eng::logLine("Notify list not found in PostNotification: " + notification.pName);
        return;
    }
    // Deliver from a copy: a handler may change the registrations while we walk.
    const std::vector<eng::Ref<eng::Component>> observers = it->second;
    // The name is copied first because the notification is moved into the record on the next line.
    const std::string name = notification.pName;
    const std::any record(std::move(notification));
    std::vector<eng::Ref<eng::Component>> dead;
    for (const auto& observer : observers) {
        eng::Component* c = observer.get();
        if (!c || c->gameObject().isDestroyed()) {
            dead.push_back(observer);
            continue;
        }
        c->gameObject().sendMessage(name, record);
    }
    if (dead.empty()) return;
    // The list is looked up again because a handler may have erased the entry, which would leave
    // the old iterator dangling.
    it = pNotifications.find(name);
    if (it == pNotifications.end()) return;
    auto& list = it->second;
    for (const auto& d : dead)
        list.erase(std::remove(list.begin(), list.end(), d), list.end());
}
