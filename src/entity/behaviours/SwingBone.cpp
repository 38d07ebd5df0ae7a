/*
 * Start builds a tree of bones, and each frame the root walks it from parent to child through
 * UpdateBone. Lag turns each bone using the position and rotation remembered from the frame
 * before.
 */
#include "entity/behaviours/SwingBone.h"

#include "host/object/Scene.h"

namespace RUDavado {

void SwingBone::Start() {
    baseTransform = GetTransform();
    for (const Handle<Transform>& child : baseTransform->Children()) {
        Handle<SwingBone> bone = child->GetComponent<SwingBone>();
        if (!bone) {
            bone = child->OwnObject().AddComponent<SwingBone>();
            bone->drag = drag;
            bone->angelDrag = angelDrag;
        }
        bone->IsRoot = false;
        m_Bones.Add(bone);
    }
}

void SwingBone::LateUpdate() {
    if (IsRoot)
        UpdateBone();
}

void SwingBone::UpdateBone() {
    // A bone just added by its parent's Start may not have run its own Start yet, and is passed
    // over until then.
    if (!baseTransform)
        return;
    Lag(*baseTransform);
    for (const Handle<SwingBone>& bone : m_Bones) {
        if (!bone)
            continue;
        if (affectChild) {
            // Passing on the flag itself lets the settings reach deeper levels within the same
            // walk.
            bone->affectChild = affectChild;
            bone->drag = drag;
            bone->angelDrag = angelDrag;
        }
        bone->UpdateBone();
    }
}

void SwingBone::Lag(Transform& bone) {
    const float seconds = Time::Delta();
    // Identity means that no rotation has been noted yet. With angelDrag 50 and a frame of 0.01
    // seconds the weight is 0.5, halfway to the animated rotation.
    if (m_LastRot != Quaternion::Identity())
        bone.Rotation(Quaternion::Lerp(m_LastRot, bone.Rotation(), angelDrag * seconds));

    const Vector3 position = bone.Position();
    const Quaternion rotation = bone.Rotation();
    if (m_LastRot != rotation) {
        if (bone.Parent() && m_LastPos != Vector3::Zero() && m_LastPos != position) {
            // The rotation that would point the bone back at where it was.
            const Vector3 pivot = bone.Parent()->Position();
            m_LastRot = Quaternion::FromToRotation(position - pivot, m_LastPos - pivot) * rotation;
            bone.Rotation(Quaternion::Lerp(m_LastRot, rotation, drag * seconds));
        } else {
            m_LastRot = rotation;
        }
    }
    m_LastPos = position;
}

} // namespace RUDavado
