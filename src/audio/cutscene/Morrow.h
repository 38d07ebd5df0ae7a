#pragma once

#include "core/Prelude.h"

namespace Host {
class Animator;
class AudioListener;
class Camera;
class Label;
class Material;
class RenderTexture;
class Template;
class Texture;
} // namespace Host

namespace RUDavado {
class PreLoadMod;
class UEActorEntity;
} // namespace RUDavado

/// The sequencer: a tree of authored behaviours below a cut-scene's root. Times are seconds. Main thread only.
namespace Morrow {

using namespace Host;
using namespace RUDavado;

class KSEventBase;
class KSSequencer;
class KSTimelineBase;
class KSTimelineContainer;

} // namespace Morrow
