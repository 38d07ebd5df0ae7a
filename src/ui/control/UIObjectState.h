#pragma once

#include "core/Prelude.h"
#include "host/math/Math.h"
#include "host/object/Component.h"

namespace Host {
class Widget;
}

namespace UEDialog {

class DlgBgContent;

/// Gives a target one of several preset looks, by which of the watched objects are hidden: moves a label aside when
/// the icon next to it goes, say. Main thread only.
class UE_SCRIPT UIObjectState : public Component {
public:
    struct UE_SCRIPT UE_RECORD State {
        /// For authors.
        std::string stateName;
        int stateIndex = 0;
        /// The local pose, with Euler angles in degrees.
        Vector3 position;
        Vector3 rotation;
        Vector3 scale = Vector3(1, 1, 1);
        Color color = Color::White();
        int width = 100;
        int height = 100;
    };

    UE_SAVED bool changePosition = true;
    UE_SAVED bool changeRotation = false;
    UE_SAVED bool changeScale = false;
    UE_SAVED bool changeColor = false;
    UE_SAVED bool changeWidth = false;
    UE_SAVED bool changeHeight = false;
    /// Bit i of a state's index is set while object i is hidden.
    UE_SAVED List<Handle<SceneObject>> objs;
    UE_SAVED List<State> states;
    /// The one applied last.
    State curState;

    void Init();
    void RefreshObjectState();
    /// Does nothing for an index without a state.
    void SelectState(int stateIndex);
    /// For authors: makes the states if there are none, and numbers and names them.
    void InitState();

protected:
    void Awake() override;

private:
    void ApplyPose();
    void ApplyLook();
    std::string NameOfState(int stateIndex) const;

    /// Without one, its own transform.
    UE_SAVED Handle<Transform> mTarget;
    Handle<Widget> mTargetWidget;
    Handle<DlgBgContent> mDlgBgContent;
};

/// Tells the `UIObjectState`s that watch its object, which add it, when that is shown or hidden.
class UE_SCRIPT UIObject : public Component {
public:
    void AddUIObjectState(const Handle<UIObjectState>& state);
    void RefreshObjectStates();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    List<Handle<UIObjectState>> objectStates;
};

/// The interface's behaviours are ticked by the UI root, in a fixed order.
struct UIInterface {
    static constexpr bool IS_UNIFORM_UPDATE = true;
    static constexpr bool IS_UNIFORM_LATE_UPDATE = true;
};

} // namespace UEDialog
