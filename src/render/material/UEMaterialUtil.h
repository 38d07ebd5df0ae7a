/*
 * Turns shader property names into integer ids once, when the program's statics are initialised,
 * so that code writing them every step passes an id and not a string. The effects hand these ids
 * to their property block writes. As inline statics they exist once for the whole program,
 * whichever sources include them.
 */
#pragma once

#include "core/Prelude.h"
#include "host/render/ShaderNames.h"

namespace RUDavado {

/// The ids of the shader properties that the material effects, the image effects and the models share.
/// The names are a contract with the shaders, odd spellings included.
class UEMaterialUtil {
public:
    // The ambient effect writes the requested darkness here, and 1 to undo it.
    static inline const int Property_GlobalDarkID = ShaderNames::IdOf("_GlobalDark");
    // Driven by the fade that switches materials to alpha blending: 0 at the start of a fade in, 1
    // at the start of a fade out.
    static inline const int Property_BlendFactorID = ShaderNames::IdOf("_BlendFactor");
    static inline const int Property_FlashMapID = ShaderNames::IdOf("_FlashMap");
    // The strength of the flash map. The highlight effect puts it back to 0 when it lets the
    // renderers go.
    static inline const int Property_FlashID = ShaderNames::IdOf("_flash");
    // This factor and the next one rise from 0 as a model dissolves, and fall from 1 when the
    // dissolve is reverted. They may run over different times.
    static inline const int Property_DissolveRandFactorID = ShaderNames::IdOf("_DissolveRandFactor");
    static inline const int Property_DissolveUpDownFactorID = ShaderNames::IdOf("_DissolveUpDownFactor");
    // Holds the dissolve pattern while that effect runs. The model's own shader uses the same slot
    // differently, so the dissolve effect puts the earlier texture back before it saves the blocks
    // anew.
    static inline const int Property_ChannelTexID = ShaderNames::IdOf("_ChannelTex");
    // Both fades leave their end state here, and the fade without material changes also drives it
    // along the way.
    static inline const int Property_AlphaID = ShaderNames::IdOf("_alpha");
    static inline const int Property_MainTexID = ShaderNames::IdOf("_MainTex");
    // The blinking effect writes this only if its material has the property.
    static inline const int Property_BlinkA_AlphaID = ShaderNames::IdOf("_BlinkA_Alpha");

    static inline const int Property_RimWidthID = ShaderNames::IdOf("_WRimWidth");
    static inline const int Property_LerpTypeID = ShaderNames::IdOf("_WExcessiveType");
    static inline const int Property_RimColorID = ShaderNames::IdOf("_WRimColor");
    static inline const int Property_TintColor1ID = ShaderNames::IdOf("_tintColor1");
    static inline const int Property_TintColor2ID = ShaderNames::IdOf("_tintColor2");
    static inline const int Property_IlluminateID = ShaderNames::IdOf("_WIlluminate");
    static inline const int Property_SpecIlluminateID = ShaderNames::IdOf("_Specularlluminate");
    static inline const int Property_SpecIlluminateFactorID = ShaderNames::IdOf("_SpecularlluminateFactor");

    static inline const int Property_ProcessID = ShaderNames::IdOf("_Process");
    static inline const int Property_BlendTexID = ShaderNames::IdOf("_BlendTex");
    static inline const int Property_RampTexID = ShaderNames::IdOf("_toonramp");
    // Has the same shader name as `Property_ProcessID`, so the two ids are equal.
    static inline const int Property_Process = ShaderNames::IdOf("_Process");
    static inline const int Property_TintColor = ShaderNames::IdOf("_TintColor");
    static inline const int Property_ShadowTex = ShaderNames::IdOf("_ShadowTex");
    static inline const int Property_ProjectorMatrix = ShaderNames::IdOf("_ProjectorMatrix");
    static inline const int Property_ProjectorMatrix2 = ShaderNames::IdOf("_ProjectorMatrix2");
    static inline const int Property_Gloss = ShaderNames::IdOf("_Gloss");
    static inline const int Property_Normal = ShaderNames::IdOf("_Normal");

    static inline const int s_blur1 = ShaderNames::IdOf("blur1");
    static inline const int s_blur2 = ShaderNames::IdOf("blur2");
    static inline const int s_offsets = ShaderNames::IdOf("_offsets");
    static inline const int s_BlurTex = ShaderNames::IdOf("_BlurTex");
    static inline const int s_dofParam = ShaderNames::IdOf("_dofParam");
    static inline const int s_bloomParam = ShaderNames::IdOf("_bloomParam");
    static inline const int s_scaler = ShaderNames::IdOf("_scaler");
    static inline const int s_coeff = ShaderNames::IdOf("_coeff");
    static inline const int s_MainTex0 = ShaderNames::IdOf("_MainTex0");
    static inline const int s_MainTex1 = ShaderNames::IdOf("_MainTex1");
    static inline const int s_SrcBlend = ShaderNames::IdOf("_UESrcBlend");
    static inline const int s_DstBlend = ShaderNames::IdOf("_UEDstBlend");
};

} // namespace RUDavado
