// What every shader of the interface starts from. A shader may change it before it includes WidgetPass.glsl.

queue 3000
keywords CLIP_REGIONS CLIP_MASK
// Mirrored sprites reverse their winding.
cull Off
depthWrite Off
blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha

texture _MainTex = white

// Each clip region comes as two rows that take a panel position to -1..1, and its half size over its soft edge.
// The mask is stretched over the first.
texture _ClipMask = white
vector _ClipRowX0 = 0 0 0 0
vector _ClipRowY0 = 0 0 0 0
vector _ClipSharpness0 = 1 1 0 0
vector _ClipRowX1 = 0 0 0 0
vector _ClipRowY1 = 0 0 0 0
vector _ClipSharpness1 = 1 1 0 0
vector _ClipRowX2 = 0 0 0 0
vector _ClipRowY2 = 0 0 0 0
vector _ClipSharpness2 = 1 1 0 0
