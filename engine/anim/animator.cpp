/*
 * Poses named child objects from keyed clips, in layers stacked from the bottom up. Binding a
 * controller gives each part name an index, and the track tables and poses all share that index,
 * so they are rebuilt together. Playing or fading changes only a layer's run record; each update
 * then moves the clocks, gathers the events passed, works out the pose, writes it to the
 * transforms and sends the events last. An object out of sight may skip the posing, but its clocks
 * and events go on.
 */
#include "engine/anim/animator.h"

#include <cmath>
#include <cstring>

#include "engine/core/context.h"
#include "engine/core/log.h"

namespace eng {
namespace {
// Turns seconds into a place from 0 to 1 in the clip. A looping clip wraps, so 1.5 s into a 1.2 s
// clip gives 0.25, and negative times wrap too; other clips hold their first or last pose. The
// tiny minimum length prevents a division by zero.
float fractionOf(float time, const PoseClip& c) {
    float len = c.length > 1e-6f ? c.length : 1e-6f;
    float f = time / len;
    if (c.loop) return f - std::floor(f);
    return clamp01(f);
}
} // namespace

std::int32_t Animator::stringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u; // FNV-1a
    // Reading bytes as unsigned keeps the hash the same whether or not plain char is signed on the
    // platform.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

bool AnimatorStateInfo::isName(std::string_view name) const {
    std::int32_t h = Animator::stringToHash(name);
    return h == fullPathHash || h == shortNameHash;
}

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    bind();
}

void Animator::awake() {
    bind();
    sight_ = &ctx().service<Sight>();
}

// Starts afresh: running states and fades are dropped and each layer returns to its first state.
void Animator::bind() {
    layers_.clear();
    parts_.clear();
    tracks_.clear();
    baseParts_.clear();
    if (!controller_) return;
    auto indexOf = [&](const std::string& name) {
        for (std::size_t i = 0; i < parts_.size(); ++i)
            if (parts_[i].name == name) return i;
        parts_.push_back({name, {}, {}});
        return parts_.size() - 1;
    };
    // All part names are gathered before any table row is made, because a row has one slot per
    // part and would be too short if a name turned up later.
    for (auto& layer : controller_->layers())
        for (auto& s : layer.states)
            for (auto& t : s.clip.tracks)
                indexOf(t.part);
    for (auto& layer : controller_->layers()) {
        LayerRun run;
        if (!layer.states.empty()) run.current.state = &layer.states.front();
        layers_.push_back(std::move(run));
        auto& byState = tracks_.emplace_back();
        for (auto& s : layer.states) {
            auto& byPart = byState.emplace_back(parts_.size(), -1);
            for (std::size_t k = 0; k < s.clip.tracks.size(); ++k) {
                int& slot = byPart[indexOf(s.clip.tracks[k].part)];
                if (slot < 0) slot = static_cast<int>(k); // the first track of a part is the one played
            }
        }
    }
    // Marks the parts that at least one base state moves. When another base state leaves such a
    // part alone, it returns to rest instead of keeping its last pose.
    baseParts_.assign(parts_.size(), 0);
    for (auto& byPart : tracks_.front())
        for (std::size_t i = 0; i < byPart.size(); ++i)
            baseParts_[i] = baseParts_[i] || byPart[i] >= 0;
    // Looks the parts up now so that their rest poses are read before this binding writes any
    // pose.
    for (std::size_t i = 0; i < parts_.size(); ++i)
        part(i);
}

// An empty name means the animator's own object. The rest pose is taken when the object is first
// found; a missing child gives null and is looked for again on the next call.
Animator::Part* Animator::part(std::size_t index) {
    Part& p = parts_[index];
    if (p.object) return &p;
    Transform* t = p.name.empty() ? &transform() : transform().find(p.name);
    if (!t) return nullptr;
    p.object = Ref<GameObject>(&t->gameObject());
    p.rest = {t->localRotation(), t->localPosition()};
    return &p;
}

// A negative layer searches them all from the bottom and the first match wins. On failure the
// result is -1 and `out` is null.
int Animator::resolve(std::int32_t hash, int layer, const AnimatorController::State*& out) const {
    out = nullptr;
    if (!controller_) return -1;
    int n = static_cast<int>(controller_->layers().size());
    for (int l = (layer < 0 ? 0 : layer); l < (layer < 0 ? n : std::min(layer + 1, n)); ++l)
        if ((out = controller_->findState(l, hash))) return l;
    logLine("WARNING: Animator on " + gameObject().name() + ": no state with hash " + std::to_string(hash));
    return -1;
}

void Animator::play(std::int32_t hash, int layer, float normalizedTime) {
    const AnimatorController::State* s;
    int l = resolve(hash, layer, s);
    if (l < 0) return;
    LayerRun& r = layers_[static_cast<std::size_t>(l)];
    // The start is a fraction of the clip: 0.5 of a 1.2 s clip begins at 0.6 s.
    r.current = {s, normalizedTime * s->clip.length};
    r.next = {};
    r.fadeElapsed = r.fadeDuration = 0;
    r.fromSnapshot = false;
    // Posed at once, so the new state shows without waiting for the next update.
    applyPose();
}

void Animator::play(std::string_view name, float normalizedTime) {
    play(stringToHash(name), -1, normalizedTime);
}

void Animator::crossFade(std::int32_t hash, float fraction, int layer, float normalizedTime) {
    const AnimatorController::State* s;
    int l = resolve(hash, layer, s);
    if (l < 0) return;
    LayerRun& r = layers_[static_cast<std::size_t>(l)];
    // The fade lasts a fraction of the outgoing clip, not seconds: 0.25 of a 1.2 s clip is 0.3 s.
    float duration = r.current.state ? fraction * r.current.state->clip.length : 0.0f;
    // With no time to fade this becomes a plain cut, so a running fade has a duration above zero
    // and can be divided by.
    if (!(duration > 0)) {
        play(hash, l, normalizedTime);
        return;
    }
    if (r.next.state) {
        // Interrupting a fade: freeze the pose as it is now and fade from that.
        Pose below;
        // Must come before `current` is replaced, since evaluating reads the old fade. The layers
        // below are included because this layer's parts may rest on them.
        below.reset(parts_.size());
        for (int i = 0; i <= l; ++i)
            evaluateLayer(i, below);
        r.snapshot = std::move(below);
        r.fromSnapshot = true;
        r.current = r.next;
    }
    r.next = {s, normalizedTime * s->clip.length};
    r.fadeElapsed = 0;
    r.fadeDuration = duration;
}

void Animator::crossFade(std::string_view name, float fraction) {
    crossFade(stringToHash(name), fraction);
}

AnimatorStateInfo Animator::info(const Playing& p) const {
    AnimatorStateInfo i;
    if (!p.state) return i;
    const PoseClip& c = p.state->clip;
    i.fullPathHash = p.state->fullPathHash;
    i.shortNameHash = p.state->shortNameHash;
    i.length = c.length;
    i.loop = c.loop;
    // Not wrapped: 3 s into a looping 1.2 s clip gives 2.5, two full rounds and a half.
    i.normalizedTime = c.length > 0 ? p.time / c.length : 0.0f;
    return i;
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return info(layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return info(layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].next.state;
}

float Animator::transitionProgress(int layer) const {
    if (!isInTransition(layer)) return 0;
    auto& r = layers_[static_cast<std::size_t>(layer)];
    return clamp01(r.fadeElapsed / r.fadeDuration);
}

void Animator::update() {
    advance(eng::time().deltaTime * speed_);
}

namespace {
// The events of a clip whose time lies in (from, to], cycles counted for a looping clip.
void collectEvents(const PoseClip& c, float from, float to, std::vector<std::string>& out) {
    // Time running backwards sends no events.
    if (c.events.empty() || to <= from || c.length <= 0) return;
    const double a = from / c.length, b = to / c.length;
    for (const PoseEvent& e : c.events) {
        if (!c.loop) {
            if (a < e.time && e.time <= b) out.push_back(e.function);
            continue;
        }
        // From 0.9 to 1.2 rounds, an event at 0.1 is tried as 0.1 and 1.1, and the second fires.
        // Leaving out the start of the span stops an event on the boundary from firing twice.
        for (double cycle = std::floor(a); cycle <= std::floor(b); cycle += 1)
            if (a < cycle + e.time && cycle + e.time <= b) out.push_back(e.function);
    }
}
} // namespace

void Animator::advance(float seconds) {
    std::vector<std::string> events;
    for (auto& r : layers_) {
        if (r.current.state) {
            const float before = r.current.time;
            r.current.time += seconds * r.current.state->clip.speed;
            collectEvents(r.current.state->clip, before, r.current.time, events);
        }
        if (!r.next.state) continue;
        const float before = r.next.time;
        r.next.time += seconds * r.next.state->clip.speed;
        collectEvents(r.next.state->clip, before, r.next.time, events);
        // The absolute value lets a fade finish even when time runs backwards.
        r.fadeElapsed += std::fabs(seconds);
        if (r.fadeElapsed >= r.fadeDuration) {
            // The incoming state keeps the time it gathered during the fade, so its motion doesn't
            // jump.
            r.current = r.next;
            r.next = {};
            r.fadeElapsed = r.fadeDuration = 0;
            r.fromSnapshot = false;
            r.snapshot = Pose{};
        }
    }
    // Sent after posing, so a handler sees this frame's pose and may change the state.
    if (cullRadius_ <= 0 || !events.empty() || !sight_ ||
        sight_->mayShow(transform().position(), cullRadius_))
        applyPose();
    // The names sit in a local list, so a handler can change states or the controller without
    // disturbing the walk over the layers.
    for (const std::string& e : events)
        gameObject().sendMessage(e);
}

// Fills `out` from the track; channels without keys keep what `out` held.
void Animator::samplePart(const PartTrack* t, const Playing& p, PartPose& out) const {
    if (!t) return;
    const PoseClip& c = p.state->clip;
    const float f = fractionOf(p.time, c);
    // The last sample is kept on the track itself, so animators sharing a controller reuse it when
    // they stand at exactly the same fraction.
    PartTrack::Sampled& s = t->last;
    if (!s.known || std::memcmp(&s.fraction, &f, sizeof f) != 0 || s.loop != c.loop) {
        if (!t->rotation.empty()) s.rotation = euler(sampleKeys(t->rotation, f, c.loop));
        if (!t->position.empty()) s.position = sampleKeys(t->position, f, c.loop);
        s = {true, c.loop, f, s.rotation, s.position};
    }
    if (!t->rotation.empty()) out.rotation = s.rotation;
    if (!t->position.empty()) out.position = s.position;
}

const int* Animator::tracksOf(int layer, const AnimatorController::State* state) const {
    if (!state) return nullptr;
    const auto& states = controller_->layers()[static_cast<std::size_t>(layer)].states;
    // The state's index is its distance from the start of the layer's list, so it must point into
    // that same list.
    return tracks_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state - states.data())].data();
}

void Animator::evaluateLayer(int l, Pose& pose) {
    if (!controller_ || l < 0 || l >= layerCount()) return;
    LayerRun& r = layers_[static_cast<std::size_t>(l)];
    float w = r.next.state ? clamp01(r.fadeElapsed / r.fadeDuration) : 0.0f;
    // Each state's tracks by part, looked up once for the layer rather than once a part.
    const int* current = tracksOf(l, r.current.state);
    const int* next = tracksOf(l, r.next.state);
    auto track = [](const int* row, const AnimatorController::State* s, std::size_t i) -> const PartTrack* {
        return row && row[i] >= 0 ? &s->clip.tracks[static_cast<std::size_t>(row[i])] : nullptr;
    };
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        // The base layer poses every part it knows; a later one only what its states move.
        const PartTrack* currentTrack = track(current, r.current.state, i);
        const PartTrack* fromTrack = r.fromSnapshot ? nullptr : currentTrack;
        const PartTrack* toTrack = track(next, r.next.state, i);
        bool frozen = r.fromSnapshot && r.snapshot.set[i];
        bool moves = l == 0 ? baseParts_[i] != 0 : (currentTrack || toTrack || frozen);
        if (!moves) continue;
        Part* p = part(i);
        if (!p) continue;
        // What the state does not move stays as the layers below (or the rest pose) have it.
        const PartPose base = pose.set[i] ? pose.part[i] : p->rest;
        PartPose from = base;
        if (r.fromSnapshot) {
            if (frozen) from = r.snapshot.part[i];
        } else {
            samplePart(fromTrack, r.current, from);
        }
        // Without a fade the layer replaces what lies below for this part; it isn't mixed in.
        if (!r.next.state) {
            pose.part[i] = from;
        } else {
            // Both ends start from the base, so a part that only one of the two states moves
            // blends to or from the layers below.
            PartPose to = base;
            samplePart(toTrack, r.next, to);
            pose.part[i] = {slerpUnclamped(from.rotation, to.rotation, w),
                            glm::mix(from.position, to.position, w)};
        }
        pose.set[i] = 1;
    }
}

void Animator::applyPose() {
    pose_.reset(parts_.size());
    for (int l = 0; l < layerCount(); ++l)
        evaluateLayer(l, pose_);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        // Parts that no layer set keep whatever their transform already holds.
        if (!pose_.set[i]) continue;
        Part* part = this->part(i);
        if (!part) continue;
        Transform& t = part->object->transform();
        t.setLocalRotation(pose_.part[i].rotation);
        t.setLocalPosition(pose_.part[i].position);
    }
}

} // namespace eng
