/*
 * Sets up the line renderer that the derived behaviours draw with. Until TakeLine has run,
 * SetWidths does nothing, so a caller keeps its widths and passes them again afterwards.
 */
#include "attack/chain/LineBehaviour.h"

#include "host/object/Scene.h"
#include "host/render/LineRenderer.h"

namespace RUDavado {

void LineBehaviour::TakeLine(const Color& start, const Color& end) {
    mLineRender = OwnObject().GetOrAddComponent<LineRenderer>();
    mLineRender->receiveShadows = mLineRender->castShadows = false;
    mLineRender->startColor = start;
    mLineRender->endColor = end;
}

void LineBehaviour::SetWidths(float start, float end) {
    if (mLineRender) {
        mLineRender->startWidth = start;
        mLineRender->endWidth = end;
    }
}

} // namespace RUDavado
