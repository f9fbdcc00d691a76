#pragma once
// A scene object cached with its transform, renderer, animation and one typed behaviour.
// The holder does not own the object; every field reads as none once the object is gone.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

// The transform of a held object, reached through the object's handle.
class clTransformRef {
public:
    clTransformRef() = default;
    explicit clTransformRef(eng::GameObject& aObject) : pObject(&aObject) {}
    eng::Transform* get() const {
        eng::GameObject* o = pObject.get();
        return o ? &o->transform() : nullptr;
    }
    eng::Transform* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    eng::Ref<eng::GameObject> pObject;
};

template <class T>
class clGenericHolder {
public:
    eng::Ref<eng::GameObject> pObject;
    clTransformRef pTransform;
    eng::Ref<eng::MeshRenderer> pMeshRender;
    // The animator joins when the animation module has one.
    eng::Ref<eng::Component> pAnimation;
    eng::Ref<T> pScript;

    void mAssign(eng::GameObject& aObject) {
        mAssignObject(aObject);
        pMeshRender = eng::Ref<eng::MeshRenderer>(aObject.getComponent<eng::MeshRenderer>());
        pScript = eng::Ref<T>(aObject.getComponent<T>());
    }

    // The object and its parts without the behaviour (for a behaviour type not built yet).
    void mAssignObject(eng::GameObject& aObject) {
        pObject = eng::Ref<eng::GameObject>(&aObject);
        pTransform = clTransformRef(aObject);
        pMeshRender = nullptr;
        pAnimation = nullptr;
        pScript = nullptr;
    }
};
