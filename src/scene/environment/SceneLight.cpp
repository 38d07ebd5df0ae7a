/*
 * Writes the level's light into global shader properties, looking up each property's id at the
 * first call and keeping it for later ones.
 */
#include "scene/environment/SceneLight.h"

#include "host/render/PropertyBlock.h"
#include "host/render/Shader.h"

namespace RUDavado::SceneLight {

void PublishColors(const Color& diffuse, const Color& back) {
    static const int diffuseId = Shader::PropertyId("_DiffuseColor");
    static const int backId = Shader::PropertyId("_DiffuseBackColor");
    Shader::Globals()->SetColor(diffuseId, diffuse);
    Shader::Globals()->SetColor(backId, back);
}

void PublishFactor(float factor) {
    static const int factorId = Shader::PropertyId("_DiffuseFactor");
    Shader::Globals()->SetFloat(factorId, factor);
}

void PublishSun(const Vector3& direction) {
    static const int sunId = Shader::PropertyId("_sunDir");
    // The w of 0 marks a direction, which a translation does not move.
    Shader::Globals()->SetVector(sunId, Vector4(direction, 0));
}

} // namespace RUDavado::SceneLight
