/*
 * Holds the settings of an image widget and drives the material of its moving light. Setters store
 * a value and raise a flag: mChanged asks Widget::Refresh for new geometry, while mEffectTypeDirty
 * and mMoveLightDirty wait for OnUpdate. Choosing an effect makes EffectTypeValidate put a light
 * material on the widget; later light values are written into that material and announced with
 * ReapplyMaterial. Widget calls OnChange after a fill and OnLocalToPanelChange after a new matrix,
 * and both pass the widget's place to the material.
 */
#include "host/toolkit/widget/UIBasicSprite.h"

#include "host/render/Material.h"
#include "host/render/Shader.h"
#include "host/render/Texture.h"
#include "host/toolkit/ToolkitAssets.h"
#include "host/toolkit/panel/UIShaderFinder.h"

namespace Host {
namespace {

// Both names serve to find a shader and to recognise a material that already carries it, so they
// must equal the name the shader reports.
constexpr char kLightShader[] = "Unlit/Additive UVMove";
constexpr char kLightShaderWritingDepth[] = "Unlit/Additive UVMove ZWrite";

} // namespace

void UIBasicSprite::type(Type value) {
    if (std::exchange(mType, value) != value)
        MarkAsChanged();
}

void UIBasicSprite::flip(Flip value) {
    if (std::exchange(mFlip, value) != value)
        MarkAsChanged();
}

void UIBasicSprite::fillDirection(FillDirection value) {
    mChanged |= std::exchange(mFillDirection, value) != value;
}

void UIBasicSprite::invert(bool value) {
    mChanged |= std::exchange(mInvert, value) != value;
}

// NaN is dropped because it differs from itself and would mark the widget changed on every call.
// Clamping comes before the comparison, so 1.5 on a field that holds 1 becomes 1 and causes no
// rebuild.
void UIBasicSprite::SetFraction(float& field, float value) {
    if (std::isnan(value))
        return;
    value = Math::Clamp01(value);
    mChanged |= std::exchange(field, value) != value;
}

void UIBasicSprite::fillAmount(float value) {
    SetFraction(mFillAmount, value);
}

void UIBasicSprite::fillAmountXMin(float value) {
    SetFraction(mFillAmountXMin, value);
}

void UIBasicSprite::fillAmountXMax(float value) {
    SetFraction(mFillAmountXMax, value);
}

void UIBasicSprite::fillAmountYMin(float value) {
    SetFraction(mFillAmountYMin, value);
}

void UIBasicSprite::fillAmountYMax(float value) {
    SetFraction(mFillAmountYMax, value);
}

void UIBasicSprite::effectType(EffectType value) {
    if (std::exchange(mEffectType, value) == value)
        return;
    // Before the start no flag is needed, since OnStart calls EffectTypeValidate itself.
    mEffectTypeDirty = HasStarted();
    RequestUpdate();
}

// Takes effect at once on a light material that is in place. Without one the path stays stored,
// and EffectTypeValidate reads it when it makes the material.
void UIBasicSprite::moveLightTexPath(const std::string& value) {
    if (mMoveLightTexPath == value)
        return;
    mMoveLightTexPath = value;
    MoveLightTexValidate();
}

// The flag gathers several setter calls into one write to the material in OnUpdate. The template
// can live in this source file because it is private and its callers are the setters below.
template <class T>
void UIBasicSprite::SetLightField(T& field, const T& value) {
    if (field == value)
        return;
    field = value;
    mMoveLightDirty = true;
    RequestUpdate();
}

void UIBasicSprite::lightProcess(float value) {
    SetLightField(mLightProcess, value);
}

void UIBasicSprite::lightRotate(float value) {
    SetLightField(mLightRotate, value);
}

void UIBasicSprite::lightWidth(float value) {
    SetLightField(mLightWidth, value);
}

void UIBasicSprite::lightIntensity(float value) {
    SetLightField(mLightIntensity, value);
}

void UIBasicSprite::lightColor(const Color& value) {
    SetLightField(mLightColor, value);
}

void UIBasicSprite::lightUse01Alpha(bool value) {
    SetLightField(mLightUse01Alpha, value);
}

bool UIBasicSprite::hasBorder() const {
    return !Border().Equals(Vector4::Zero());
}

// Keeps a sliced sprite large enough for both borders and rounds up to an even size: borders of 10
// and 11 at a pixel size of 1 give 21, then 22. The base minimum wins when it is larger.
int UIBasicSprite::SlicedMinimum(float borders, int baseMinimum) const {
    if (mType != Type::Sliced && mType != Type::Advanced && mType != Type::MirroredSliced &&
        mType != Type::MirroredCrossSliced)
        return baseMinimum;
    const int size = Math::Min(Math::RoundToInt(borders * pixelSize()), kLargestSize);
    return Math::Max(size + (size & 1), baseMinimum);
}

int UIBasicSprite::minWidth() const {
    return SlicedMinimum(Border().x + Border().z, Widget::minWidth());
}

int UIBasicSprite::minHeight() const {
    return SlicedMinimum(Border().y + Border().w, Widget::minHeight());
}

// Swapping the two ends of an axis mirrors the picture without moving a vertex.
Vector4 UIBasicSprite::drawingUVs() const {
    Vector4 uv(mOuterUV.x, mOuterUV.y, mOuterUV.XMax(), mOuterUV.YMax());
    if (FlipsHorizontally())
        std::swap(uv.x, uv.z);
    if (FlipsVertically())
        std::swap(uv.y, uv.w);
    return uv;
}

// A premultiplied shader needs the colour scaled by alpha as well: intensity 1 and alpha 0.5 give
// a factor of 0.5. Modulate keeps the hue of a shader marker out of this.
Color UIBasicSprite::drawingColor() const {
    const float alpha = FinalAlpha();
    const float factor = premultipliedAlpha() ? Intensity() * alpha : Intensity();
    return Modulate(Tint().WithAlpha(alpha), {factor, factor, factor});
}

bool UIBasicSprite::premultipliedAlpha() const {
    const Ref<Shader> shader = CurrentShader();
    return shader && shader->ShaderName().find("Premultiplied") != std::string::npos;
}

// A Rect sprite 200 wide that shows 0.25 to 0.75 counts as 200 * 0.5 = 100.
int UIBasicSprite::curWidth() const {
    return mType == Type::Rect ? Math::ToInt(LocalSize().x * (mFillAmountXMax - mFillAmountXMin)) : Width();
}

int UIBasicSprite::curHeight() const {
    return mType == Type::Rect ? Math::ToInt(LocalSize().y * (mFillAmountYMax - mFillAmountYMin)) : Height();
}

// The base rounds the position and resets the scale first. A picture size of zero leaves the
// dimensions alone.
void UIBasicSprite::MakePixelPerfect() {
    Widget::MakePixelPerfect();
    const Vector2 size = PictureSize() * pixelSize();
    const bool showsPictureOnce = mType == Type::Simple || mType == Type::Filled || mType == Type::Rect ||
                                  (mType == Type::Sliced && !hasBorder());
    if (showsPictureOnce && size.x > 0 && size.y > 0)
        SetDimensions(Math::RoundToInt(size.x), Math::RoundToInt(size.y));
}

void UIBasicSprite::SetMoveLightTex(const Ref<Material>& mat, const std::string& texPath) {
    mat->SetTexture("_LightTex", ToolkitAssets::LoadTexture(texPath));
}

// Brings the material in line with mEffectType. Switching the light off removes a material with
// kLightShader whoever set it, but one with kLightShaderWritingDepth goes only if this widget has
// made a light material. After that CurrentMaterial falls back to the picture's material.
void UIBasicSprite::EffectTypeValidate() {
    const Ref<Material> current = CurrentMaterial();
    const std::string currentShader = current ? current->ShaderName() : "";
    if (mEffectType != EffectType::LightMove && mEffectType != EffectType::LightMoveZwrite) {
        if (currentShader == kLightShader || (mMadeLightMaterial && currentShader == kLightShaderWritingDepth))
            CurrentMaterial(nullptr);
        return;
    }
    const char* required = mEffectType == EffectType::LightMove ? kLightShader : kLightShaderWritingDepth;
    // A material that already has the right shader is kept, along with its values.
    if (currentShader == required)
        return;
    const auto material = New<Material>(UIShaderFinder::Find(required));
    SetMoveLightTex(material, mMoveLightTexPath);
    material->SetVector("_LightParam", {mLightProcess, mLightRotate, mLightWidth, 0});
    material->SetColor("_tintColor", mLightColor * mLightIntensity);
    CurrentMaterial(material);
    mMadeLightMaterial = true;
}

void UIBasicSprite::MoveLightTexValidate() {
    const Ref<Material> material = CurrentMaterial();
    if (!material || (material->ShaderName() != kLightShader && material->ShaderName() != kLightShaderWritingDepth))
        return;
    SetMoveLightTex(material, mMoveLightTexPath);
    ReapplyMaterial();
}

void UIBasicSprite::MoveLightValidate() {
    const Ref<Material> material = CurrentMaterial();
    if (!material)
        return;
    material->SetVector("_LightParam", {mLightProcess, mLightRotate, mLightWidth, mLightUse01Alpha ? 1.0f : 0.0f});
    // Intensity has no parameter of its own but is folded into the colour, so doubling it doubles
    // the tint.
    material->SetColor("_tintColor", mLightColor * mLightIntensity);
    ReapplyMaterial();
}

Ref<Material> UIBasicSprite::LightMaterial() const {
    const bool lit = mEffectType == EffectType::LightMove || mEffectType == EffectType::LightMoveZwrite;
    return lit ? CurrentMaterial() : nullptr;
}

void UIBasicSprite::OnStart() {
    Widget::OnStart();
    EffectTypeValidate();
}

void UIBasicSprite::OnUpdate() {
    // The effect comes first, so that a material made here also receives the light values in the
    // same update.
    if (std::exchange(mEffectTypeDirty, false))
        EffectTypeValidate();
    if (std::exchange(mMoveLightDirty, false))
        MoveLightValidate();
}

// The first two rows of the inverse are enough to turn a panel position back into the widget's
// local x and y. RefreshMatrix stores the new matrix before it calls this.
void UIBasicSprite::OnLocalToPanelChange() {
    const Ref<Material> material = LightMaterial();
    if (!material)
        return;
    const Matrix4x4 panelToLocal = LocalToPanel().Inverse();
    material->SetVector("PanelToLocalMatrixRow0", panelToLocal.GetRow(0));
    material->SetVector("PanelToLocalMatrixRow1", panelToLocal.GetRow(1));
    ReapplyMaterial();
}

void UIBasicSprite::OnChange() {
    const Ref<Material> material = LightMaterial();
    if (!material)
        return;
    const Vector4 area = DrawingArea();
    // The low corner and the inverse size let a shader map the area to 0..1: for x from -50 to 50
    // the scale is 1/100, and a vertex at 0 gives (0 + 50) / 100 = 0.5.
    material->SetVector("_VertTrans", {area.x, area.y, 1 / (area.z - area.x), 1 / (area.w - area.y)});
    // The material may be newer than the last move.
    OnLocalToPanelChange();
}

// With mMaterial empty, CurrentMaterial falls back to the picture's material, and
// EffectTypeValidate builds a light material when the copy starts.
void UIBasicSprite::OnCloned(const Component& original) {
    // The light's material holds one widget's position, so the copy makes its own.
    if (static_cast<const UIBasicSprite&>(original).mMadeLightMaterial)
        mMaterial = nullptr;
}

} // namespace Host
