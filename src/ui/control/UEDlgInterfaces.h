#pragma once

#include "core/Prelude.h"

// The contracts that controls of different branches share.

namespace Host {
class LuaTable;
}

namespace UEDialog {

class UEDlgObjectBase;

/// Keeps the controls that are made below it, and releases them together.
class UEDlgIObjectContainer {
public:
    virtual ~UEDlgIObjectContainer() = default;
    virtual void AddObject(const Ref<UEDlgObjectBase>& obj) = 0;
    virtual void ReleaseObjects() = 0;
    /// Hands over, unreleased, the controls that `matches` picks.
    List<Ref<UEDlgObjectBase>> TakeObjects(const Delegate<bool(const Ref<UEDlgObjectBase>&)>& matches);

protected:
    virtual List<Ref<UEDlgObjectBase>>& HeldObjects() = 0;
    /// Asks each control to release itself, also those that are added meanwhile, and empties the list.
    static void ReleaseEach(List<Ref<UEDlgObjectBase>>& objects);
};

class UEDlgILuaTable {
public:
    virtual ~UEDlgILuaTable() = default;
    virtual void SetLuaTable(const LuaTable& table) = 0;
    virtual LuaTable GetLuaTable() = 0;
};

class UEDlgIInit {
public:
    virtual ~UEDlgIInit() = default;
    virtual void OnCreate() = 0;
    virtual void OnInit() = 0;
};

class UEDlgIState {
public:
    virtual ~UEDlgIState() = default;
    virtual void SetHighlight(bool isHighlight) = 0;
    virtual bool IsHighlight() = 0;
    virtual void SetGray(bool isGray) = 0;
    virtual bool IsGray() = 0;
};

} // namespace UEDialog
