// The properties of the band of light that sweeps over a sprite.

define MOVING_LIGHT
// Multiplies the band, which it spans from edge to edge.
texture _LightTex = white
color _tintColor = 1 1 1 1
// Position from 0 to 1, angle in radians, width, and 1 to light half-transparent pixels fully.
vector _LightParam = 0 0.3 0.5 0
// From the sprite's space to 0..1: least x, least y, 1 / width, 1 / height.
vector _VertTrans = 0 0 1 1
vector PanelToLocalMatrixRow0 = 1 0 0 0
vector PanelToLocalMatrixRow1 = 0 1 0 0
