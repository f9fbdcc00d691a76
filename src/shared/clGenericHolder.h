#pragma once
// A scene object cached with its transform, renderer, animation and one typed behaviour.
// The holder does not own the object; every field reads as none once the object is gone.
#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

// The transform of a held object, reached through the object's handle: it reads as none once
// the object is gone, so a member of this type never dangles. It converts to and from a plain
// transform pointer for use within one frame.
class clTransformRef {
public:
    clTransformRef() = default;
    explicit clTransformRef(eng::GameObject& aObject) : pObject(&aObject) {}
    clTransformRef(eng::Transform* aTransform) : pObject(aTransform ? &aTransform->gameObject() : nullptr) {}
    eng::Transform* get() const {
        eng::GameObject* o = pObject.get();
        return o ? &o->transform() : nullptr;
    }
    eng::Transform* operator->() const { return get(); }
    operator eng::Transform*() const { return get(); }

private:
    eng::Ref<eng::GameObject> pObject;
};

template <class T> class clGenericHolder {
public:
    eng::Ref<eng::GameObject> pObject;
    clTransformRef pTransform;
    eng::Ref<eng::MeshRenderer> pMeshRender;
    eng::Ref<eng::Animator> pAnimation;
    eng::Ref<T> pScript;

    // Fills every field from the object; a missing component leaves its field empty.
    void mAssign(eng::GameObject& aObject) {
        mAssignObject(aObject);
        pScript = eng::Ref<T>(aObject.getComponent<T>());
    }

    // Every field but the behaviour (for a behaviour type this build does not have yet).
    void mAssignObject(eng::GameObject& aObject) {
        pObject = eng::Ref<eng::GameObject>(&aObject);
        pTransform = clTransformRef(aObject);
        pMeshRender = eng::Ref<eng::MeshRenderer>(aObject.getComponent<eng::MeshRenderer>());
        pAnimation = eng::Ref<eng::Animator>(aObject.getComponent<eng::Animator>());
        pScript = nullptr;
    }
};
