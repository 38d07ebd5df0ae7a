/*
 * Steps a frame index on a timer and shows each frame as one cell of a texture sheet. Start sets
 * the cell size and passes the number of cells to Init; Update then waits out any delay, gathers
 * time and lets UpdateFrameIndex decide whether UpdateFrame runs. The offset is written to the
 * shared material, so renderers that share it show the same cell.
 */
#include "attack/behaviours/Flipbooks.h"

#include "core/UELogMan.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"

namespace RUDavado {
namespace {

/// Keeps the number of cells within an int.
constexpr int kMostCellsPerSide = 4096;

} // namespace

void SpriteFrameAnimationBase::Init(int frameCount) {
    _animFrameCount = frameCount;
    _state = playAutomatically ? State::Playing : State::Stoped;
    UpdateFrame(0);
}

void SpriteFrameAnimationBase::Play() {
    // One before the first frame, because the index moves on before it is shown.
    _ainmIndex = -1;
    _isPlayingForward = true;
    _state = State::Playing;
}

void SpriteFrameAnimationBase::Stop() {
    _state = State::Stoped;
}

void SpriteFrameAnimationBase::OnEnable() {
    _ainmIndex = 0;
    _aniStartTime = Time::GameSeconds();
    if (_isDelay)
        ShowRenderer(false);
}

void SpriteFrameAnimationBase::ShowRenderer(bool show) const {
    if (const Handle<Renderer> renderer = GetComponent<Renderer>())
        renderer->Enabled(show);
}

void SpriteFrameAnimationBase::Update() {
    if (_isDelay) {
        if (Time::GameSeconds() < _aniStartTime + _aniDelayTime)
            return;
        ShowRenderer(true);
        _isDelay = false;
    }
    if (_state == State::Playing)
        UpdateAnim();
}

void SpriteFrameAnimationBase::UpdateAnim() {
    if (_animFrameCount < 0) {
        UELogMan::LogError("Method Init() hasn't called !");
        return;
    }
    _passTime += Time::Delta();
    if (_passTime <= _ainmDeltaTime)
        return;
    // The excess is dropped. At 0.5 seconds a frame, a drawn frame of 1.2 seconds moves one step,
    // and the next step waits for more than 0.5 seconds again.
    _passTime = 0;
    if (UpdateFrameIndex() && _ainmIndex >= 0 && _ainmIndex < _animFrameCount)
        UpdateFrame(_ainmIndex);
}

bool SpriteFrameAnimationBase::UpdateFrameIndex() {
    // Without frames, the remainder taken for Loop would divide by zero.
    if (_animFrameCount < 1)
        return false;
    switch (_style) {
    case Style::Once: return ++_ainmIndex < _animFrameCount;
    case Style::Loop: _ainmIndex = (_ainmIndex + 1) % _animFrameCount; return true;
    case Style::PingPong: {
        const int step = _isPlayingForward ? 1 : -1;
        // With 4 frames going forward from 2, the steps show 3, hold, then show 1 and 0, hold, and
        // show 2. At an end the index moves back by one unseen and the direction flips.
        const bool goesOn = _isPlayingForward ? _ainmIndex + 1 < _animFrameCount : _ainmIndex > 0;
        _ainmIndex += goesOn ? step : -step;
        if (!goesOn)
            _isPlayingForward = !_isPlayingForward;
        return goesOn;
    }
    }
    return false;
}

Ref<Material> SheetAnimation::SheetMaterial() const {
    const Handle<Renderer> renderer = GetComponent<Renderer>();
    return renderer ? renderer->SharedMaterial() : nullptr;
}

void SheetAnimation::Start() {
    const Ref<Material> material = SheetMaterial();
    if (!material) {
        Log::Error("renderer == null || renderer.sharedMaterial == null || "
                   "renderer.sharedMaterial.mainTextureScale == null");
        return;
    }
    if (std::min(countX, countY) < 1 || std::max(countX, countY) > kMostCellsPerSide) {
        Log::Error(fmt::format("The sheet of \"{}\" cannot have {} by {} cells.", Name(), countX, countY));
        // Init is not reached on this path, so a playing state would make UpdateAnim log its error
        // in each frame.
        Stop();
        return;
    }
    // Set before Init, which places the first cell at once.
    material->SetTextureScale(TextureName(), {1.f / countX, 1.f / countY});
    Init(countX * countY);
}

void SheetAnimation::UpdateFrame(int index) {
    const Ref<Material> material = SheetMaterial();
    if (!material) {
        Log::Error("renderer == null || renderer.sharedMaterial == null");
    } else if (countX > 0 && countY > 0) {
        const auto column = static_cast<float>(index % countX);
        const auto row = static_cast<float>(index / countX);
        // The vertical offset counts from the bottom, hence the subtraction. With 4 by 2 cells,
        // index 5 is column 1 of row 1 and gives (0.25, 0), while index 0 gives (0, 0.5).
        material->SetTextureOffset(TextureName(), {column / countX, 1 - (row + 1) / countY});
    }
}

} // namespace RUDavado
