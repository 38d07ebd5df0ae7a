/*
 * Passes animation calls on to UEObjectAnimation and returns its answers, with no checks on the
 * object or path here.
 */
#include "client/RUDavadoUtil.h"
#include "model/animation/UEObjectAnimation.h"

namespace RUDavado {

bool RUDavadoUtil::PlayAnimByPathName(const std::string& clippath, const Handle<SceneObject>& obj, bool restart) {
    return UEObjectAnimation::PlayAnimByPathName(clippath, obj, restart);
}

bool RUDavadoUtil::StopAnimByPathName(const std::string& clippath, const Handle<SceneObject>& obj) {
    return UEObjectAnimation::StopAnimByPathName(clippath, obj);
}

// Takes the object before the path, the reverse of the two methods above.
bool RUDavadoUtil::IsAnimationPlay(const Handle<SceneObject>& obj, const std::string& clippath) {
    return UEObjectAnimation::IsAnimationPlay(obj, clippath);
}

} // namespace RUDavado
