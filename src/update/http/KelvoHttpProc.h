#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class WebRequest;
}

namespace UE::Update {

class UEHttpParam;

/// Runs GET and form POST requests through the host's web requests. It fills the record and sets `IsNeedCallBack`;
/// the record's holder runs the callback. Its one instance lives on a scene object that survives level loads.
class KelvoHttpProc : public Behaviour {
public:
    static Handle<KelvoHttpProc> GetInstance();
    static void DestoryInstance();

    void OpenReadWithKelvoHttpGet(const Ref<UEHttpParam>& param);
    void OpenReadWithKelvoHttpPost(const Ref<UEHttpParam>& param);

private:
    static Routine Run(Ref<WebRequest> request, Ref<UEHttpParam> param);

    static inline Handle<KelvoHttpProc> mInstance;
};

} // namespace UE::Update
