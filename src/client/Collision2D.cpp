/*
 * Both notifications have empty bodies, and no state is kept.
 */
#include "client/Collision2D.h"

namespace RUDavado {

void Collision2D::Start() {}

void Collision2D::Update() {}

} // namespace RUDavado
