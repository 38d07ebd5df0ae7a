// The pass of every shader of the interface: texture times vertex colour, clipped by the panels. Defines choose how
// the texture is read:
//   GLYPHS          only its alpha counts
//   PREMULTIPLIED   it and the vertex colour are already multiplied by their alpha
//   PACKED          four pictures lie in its channels; the vertex colour is their weight
//   SEPARATE_ALPHA  the alpha is the red of _AlphaTex
//   MASKED          the alpha is multiplied by that of _Mask
//   SCENE_PICTURE   it was rendered over a background of alpha 254/255, which is left out
//   BULGE, FLASH, BLINK  a swell, a bright swell, or a pulse of light, at _Process from 0 to 1

pass "Widget" {
    common {
    #if !defined(CLIP_COUNT) && defined(CLIP_REGIONS)
        #define CLIP_COUNT 3
    #elif !defined(CLIP_COUNT)
        #define CLIP_COUNT 0
    #endif
        varying vec2 vUv;
        varying vec4 vColor;
        varying vec2 vInSprite;
        varying vec2 vClip0;
        varying vec4 vClip12;
    }
    vertex {
        void main() {
            vec4 inPanel = vec4(aPosition, 1.0);
            gl_Position = WorldToClip((uModel * inPanel).xyz);
            vUv = Tiled(aUv0, _MainTex_Tiling);
            vColor = aColor;
            vClip0 = vec2(dot(_ClipRowX0, inPanel), dot(_ClipRowY0, inPanel));
            vClip12 = vec4(dot(_ClipRowX1, inPanel), dot(_ClipRowY1, inPanel),
                           dot(_ClipRowX2, inPanel), dot(_ClipRowY2, inPanel));
        #ifdef MOVING_LIGHT
            vec2 local = vec2(dot(PanelToLocalMatrixRow0, inPanel), dot(PanelToLocalMatrixRow1, inPanel));
            vInSprite = (local - _VertTrans.xy) * _VertTrans.zw;
        #else
            vInSprite = aUv0;
        #endif
        }
    }
    fragment {
        float Inside(vec2 place, vec4 sharpness) {
            vec2 fade = saturate((1.0 - abs(place)) * sharpness.xy);
            return min(fade.x, fade.y);
        }

        float Visibility() {
            float visibility = 1.0;
        #if CLIP_COUNT > 0
            visibility *= Inside(vClip0, _ClipSharpness0);
        #endif
        #if CLIP_COUNT > 1
            visibility *= Inside(vClip12.xy, _ClipSharpness1);
        #endif
        #if CLIP_COUNT > 2
            visibility *= Inside(vClip12.zw, _ClipSharpness2);
        #endif
        #if defined(CLIP_MASK) || defined(ALWAYS_MASKED)
            visibility *= texture(_ClipMask, vClip0 * 0.5 + 0.5).a;
        #endif
            return visibility;
        }

        vec4 Picture() {
        #if defined(BULGE) || defined(FLASH)
            float swell = 1.0 - smoothstep(0.0, 0.2, abs(vInSprite.x - mix(-0.2, 1.2, _Process)));
            vec4 picture = texture(_MainTex, vec2(vUv.x, mix(vUv.y, 0.5, 0.25 * swell)));
        #else
            vec4 picture = texture(_MainTex, vUv);
        #endif
        #if defined(FLASH)
            picture.rgb += 0.6 * swell;
        #elif defined(BLINK)
            picture.rgb += 0.6 * sin(saturate(_Process) * 3.14159265);
        #elif defined(SEPARATE_ALPHA)
            picture.a = texture(_AlphaTex, vUv).r;
        #elif defined(MASKED)
            picture.a *= texture(_Mask, vUv).a;
        #elif defined(SCENE_PICTURE)
            bool isBackground = abs(picture.a * 255.0 - 254.0) < 0.5;
            // Glows that were added over the background show by their brightness.
            float glow = max(picture.r, max(picture.g, picture.b));
            picture = isBackground ? vec4(picture.rgb / max(glow, 0.004), glow) : vec4(picture.rgb, 1.0);
        #endif
            return picture;
        }

        // The vertex colours (1, 1, 1), (2, 2, 2) and (3, 3, 3) of 255 stand for highlight, gray and lowlight.
        vec4 Tinted(vec4 picture) {
        #if defined(GLYPHS)
            return vec4(vColor.rgb, vColor.a * picture.a);
        #elif defined(PACKED)
            return vec4(1.0, 1.0, 1.0, vColor.a * saturate(dot(picture, vec4(vColor.rgb, step(Luminance(vColor.rgb), 0.0)))));
        #else
            vec3 steps = vColor.rgb * 255.0;
            float marker = floor(steps.r + 0.5);
            if (marker < 1.0 || marker > 3.0 || any(greaterThan(abs(steps - marker), vec3(0.05))))
                return picture * vColor;
            vec3 color = marker == 2.0 ? vec3(Luminance(picture.rgb)) : picture.rgb * (marker == 1.0 ? 1.4 : 0.5);
        #ifdef PREMULTIPLIED
            color *= vColor.a;
        #endif
            return vec4(color, picture.a * vColor.a);
        #endif
        }

    #ifdef MOVING_LIGHT
        vec4 Lit(vec4 color, float pictureAlpha) {
            vec2 across = vec2(cos(_LightParam.y), -sin(_LightParam.y));
            float width = max(_LightParam.z, 0.001);
            // At either end of its way the band lies just outside the sprite.
            float reach = 0.5 * (abs(across.x) + abs(across.y) + width);
            float inBand = (dot(vInSprite - 0.5, across) - mix(-reach, reach, _LightParam.x)) / width + 0.5;
            vec4 light = texture(_LightTex, vec2(saturate(inBand), vInSprite.y)) * _tintColor;
            float strength = smoothstep(0.0, 0.5, 0.5 - abs(inBand - 0.5)) * saturate(light.a);
            float coverage = mix(color.a, step(0.004, pictureAlpha) * vColor.a, _LightParam.w);
            return vec4(color.rgb + light.rgb * strength, max(color.a, coverage * strength));
        }
    #endif

        void main() {
            vec4 picture = Picture();
            vec4 color = Tinted(picture);
        #ifdef MOVING_LIGHT
            color = Lit(color, picture.a);
        #endif
        #ifdef PREMULTIPLIED
            color *= Visibility();
        #else
            color.a *= Visibility();
        #endif
        #ifdef WRITES_DEPTH
            if (color.a < 0.02)
                discard;
        #endif
            outColor = color;
        }
    }
}
