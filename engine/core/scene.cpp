/*
 * Keeps the scene's objects and components and drives their hooks from creation to release. A new
 * component joins the per-hook lists when attached and, on an active object, is awoken at once or,
 * inside a template build, when the outermost build ends. Destruction at first only sets flags;
 * sweep later runs the closing hooks, unlinks the dead and drops the shared pointers. The flags
 * awoken_, enabledCalled_, started_ and destroyed_ record how far a component has come, while
 * version_ tells the cached lookups when to search again.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/resources.h"

namespace eng {

Scene::Scene() = default;

Scene::~Scene() {
    // Teardown: every live component hears onDestroy once, then everything is released.
    for (auto& c : components_)
        if (c->awoken_ && !c->destroyed_) {
            // Set before the hook, so a destroy of this component from inside onDestroy returns at
            // once. onDisable is not called here, unlike in sweep.
            c->destroyed_ = true;
            c->onDestroy();
        }
    components_.clear();
    objects_.clear();
}

GameObject* Scene::createObject(std::string name, Transform* parent) {
    auto obj = std::make_shared<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    raw->order_ = ++nextOrder_;
    objects_.push_back(std::move(obj));
    structureChanged();
    if (parent) raw->transform().setParent(parent, false);
    return raw;
}

GameObject* Scene::instantiate(std::string_view path, Transform* parent) {
    const TemplateBuilder* builder = Resources::findTemplate(path);
    if (!builder) return nullptr;
    auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    beginBuild();
    GameObject* obj = createObject(std::move(name), parent);
    (*builder)(*obj);
    endBuild(obj);
    return obj;
}

// Builds nest: an inner instantiate only adds its root to builtRoots_, and the hooks run when the
// count is back at zero. With two levels building_ goes 1, 2, 1, 0; the inner root was added first
// and wakes first, and the outer walk then skips its components because their flags are set.
void Scene::endBuild(GameObject* root) {
    if (root) builtRoots_.push_back(root->sharedSelf());
    if (--building_ > 0) return;
    // Moved out first, because a hook may instantiate again and fill builtRoots_ during the loop.
    auto built = std::move(builtRoots_);
    builtRoots_.clear();
    for (auto& r : built)
        if (!r->destroyed_ && r->activeInHierarchy()) wakeTree(*r);
}

// Wakes a parent's components before its children's, and the flags keep a second walk from
// repeating a hook. An object that is itself switched off ends the walk there; its part waits
// until activeChanged reaches it.
void Scene::wakeTree(GameObject& obj) {
    if (!obj.active_ || obj.destroyed_) return;
    auto comps = obj.components_; // hooks may add components
    for (auto& c : comps) {
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        // Asked again after awake, which may have disabled or destroyed the component or switched
        // its object off.
        if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && obj.activeInHierarchy()) {
            c->enabledCalled_ = true;
            c->onEnable();
        }
    }
    auto children = obj.transform_.children_;
    for (auto* ch : children)
        wakeTree(ch->gameObject());
}

// Switching off leaves awoken_ set, so switching on again calls onEnable but not awake.
void Scene::enableTree(GameObject& obj, bool active) {
    if (active) {
        wakeTree(obj);
        return;
    }
    auto comps = obj.components_;
    for (auto& c : comps)
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    auto children = obj.transform_.children_;
    for (auto* ch : children)
        enableTree(ch->gameObject(), false);
}

void Scene::componentAttached(Component& c) {
    components_.push_back(c.sharedSelf());
    c.order_ = ++nextOrder_;
    // byClass_ is indexed by class id and grows to fit: id 7 with 4 lists present resizes it to 8.
    if (c.classId_ >= byClass_.size()) byClass_.resize(c.classId_ + 1);
    byClass_[c.classId_].push_back(&c);
    auto has = [&c](Hook h) { return (c.hooks_ & static_cast<std::uint8_t>(h)) != 0; };
    // Start gates the per-frame hooks, so a component with any of them waits for it.
    if (c.hooks_ != 0) toStart_.push_back(&c);
    if (has(Hook::Update)) updates_.push_back(&c);
    if (has(Hook::LateUpdate)) lateUpdates_.push_back(&c);
    if (has(Hook::Gui)) guis_.push_back(&c);
    structureChanged();
    if (building_ > 0) return;
    GameObject& o = c.gameObject();
    if (!o.activeInHierarchy()) return;
    c.awoken_ = true;
    c.awake();
    if (c.enabled_ && !c.destroyed_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

void Scene::activeChanged(GameObject& obj) {
    structureChanged();
    if (building_ > 0) return;
    enableTree(obj, obj.activeInHierarchy());
}

// Brings enabledCalled_ in line with the wanted state, so a repeated call with nothing changed
// runs no hook. A component not yet awoken is left alone, as wakeTree reads enabled_ when its turn
// comes.
void Scene::componentEnabledChanged(Component& c) {
    if (building_ > 0 || !c.awoken_) return;
    bool shouldBeOn = c.enabled_ && !c.destroyed_ && c.gameObject().activeInHierarchy();
    if (shouldBeOn && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
    } else if (!shouldBeOn && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void Scene::destroy(GameObject* obj, float delay) {
    (void)delay; // delayed destruction goes through the scheduler (eng::destroy)
    if (!obj || obj->destroyed_) return;
    markDestroyed(*obj);
}

// Flags the whole subtree and runs no hooks; the objects stay in memory until sweep.
void Scene::markDestroyed(GameObject& obj) {
    structureChanged();
    obj.destroyed_ = true;
    for (auto& c : obj.components_)
        c->destroyed_ = true;
    for (auto* ch : obj.transform_.children_)
        markDestroyed(ch->gameObject());
}

void Scene::destroy(Component* c) {
    if (!c || c->destroyed_) return;
    c->destroyed_ = true;
    structureChanged();
    pendingComponents_.push_back(c->sharedSelf());
}

// During a sweep or a template build this call of sweep returns at once, and the object stays
// flagged for the running sweep or a later one.
void Scene::destroyImmediate(GameObject* obj) {
    destroy(obj);
    sweep();
}

static void retireComponent(Component& c, bool& enabledCalled, bool awoken) {
    if (enabledCalled) {
        enabledCalled = false;
        c.onDisable();
    }
    if (awoken) c.onDestroy();
}

void Scene::detachFromParent(GameObject& obj) {
    Transform* p = obj.transform_.parent_;
    if (!p) return;
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &obj.transform_), sib.end());
    obj.transform_.parent_ = nullptr;
    obj.transform_.touch();
    activityChanged();
}

// The loop repeats because onDisable and onDestroy may destroy more, and sweeping_ turns away
// sweeps nested inside those hooks.
void Scene::sweep() {
    if (sweeping_ || building_ > 0) return;
    sweeping_ = true;
    while (!pendingComponents_.empty() ||
           std::any_of(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; })) {
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& c : comps)
            retireComponent(*c, c->enabledCalled_, c->awoken_);
        // Whole objects: hooks first (children's too), then unlink.
        std::vector<std::shared_ptr<GameObject>> dead;
        // Holds the dead by shared pointer, so they outlive their removal from objects_ until this
        // round ends.
        for (auto& o : objects_)
            if (o->destroyed_) dead.push_back(o);
        for (auto& o : dead)
            for (auto& c : o->components_)
                if (c->awoken_ || c->enabledCalled_) {
                    bool awoken = c->awoken_;
                    c->awoken_ = false;
                    retireComponent(*c, c->enabledCalled_, awoken);
                }
        for (auto& o : dead)
            detachFromParent(*o);
        for (auto& o : dead)
            o->transform_.children_.clear();
        for (auto& o : objects_)
            if (!o->destroyed_) {
                auto& cs = o->components_;
                cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->destroyed_; }),
                         cs.end());
            }
        objects_.erase(
            std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
            objects_.end());
        // The raw pointer lists are purged before components_ drops its shared pointers, so
        // reading destroyed_ here finds components still alive.
        for (auto* list : {&toStart_, &updates_, &lateUpdates_, &guis_})
            list->erase(
                std::remove_if(list->begin(), list->end(), [](Component* c) { return c->destroyed_; }),
                list->end());
        for (auto& list : byClass_)
            list.erase(std::remove_if(list.begin(), list.end(), [](Component* c) { return c->destroyed_; }),
                       list.end());
        components_.erase(
            std::remove_if(components_.begin(), components_.end(), [](auto& c) { return c->destroyed_; }),
            components_.end());
    }
    sweeping_ = false;
}

GameObject* Scene::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    // The same few names are asked for every frame (a bot's buttons, a dialog) over every object.
    if (answers_.size() > 256) answers_.clear();
    auto [it, added] = answers_.try_emplace(std::string(path), Answer{version_, nullptr});
    // A null answer is kept too, so an absent name costs one search per version. An outdated
    // pointer is overwritten without being followed.
    if (added || it->second.version != version_) it->second = {version_, search(path)};
    return it->second.object;
}

// Takes objects in creation order. For "A/B", first is "A" and rest is "B"; an A without an active
// B is passed over and the next A is tried.
GameObject* Scene::search(std::string_view path) const {
    bool rooted = path.front() == '/';
    if (rooted) path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& o : objects_) {
        if (o->destroyed_ || o->name_ != first) continue;
        if (rooted && o->transform_.parent_) continue;
        Transform* t = rest.empty() ? &o->transform_ : o->transform_.find(rest);
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform_.parent_) out.push_back(o.get());
    return out;
}

void Scene::runStarts() {
    // New components started here may create more; they start in this same pass.
    for (std::size_t i = 0; i < toStart_.size(); ++i) {
        Component* c = toStart_[i];
        // Components not yet awoken, or switched off, stay in the list and are asked again at the
        // next pass.
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    toStart_.erase(std::remove_if(toStart_.begin(), toStart_.end(), [](Component* c) { return c->started_; }),
                   toStart_.end());
}

// The count is fixed up front and entries are read by index, as a hook may attach components and
// make the list reallocate. started_ keeps out those whose start has not run.
void Scene::runHook(const std::vector<Component*>& list, void (Component::*hook)()) {
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->started_ && c->isActiveAndEnabled()) (c->*hook)();
    }
}

void Scene::runUpdates() {
    runHook(updates_, &Component::update);
}
void Scene::runLateUpdates() {
    runHook(lateUpdates_, &Component::lateUpdate);
}
void Scene::runGui() {
    runHook(guis_, &Component::onGui);
}

// These are list lengths, so disabled components and destroyed ones awaiting the sweep count as
// well.
std::size_t Scene::visitedFor(Hook hook) const {
    switch (hook) {
    case Hook::Start:
        return toStart_.size();
    case Hook::Update:
        return updates_.size();
    case Hook::LateUpdate:
        return lateUpdates_.size();
    case Hook::Gui:
        return guis_.size();
    }
    return 0;
}

void Scene::endFrame() {
    sweep();
}

// Disabled and never started components are told too; those attached by one of these hooks lie
// beyond n and are not.
void Scene::applicationQuit() {
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (!c->destroyed_) c->onApplicationQuit();
    }
}

} // namespace eng
