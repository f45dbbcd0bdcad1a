#pragma once

/// The platform switch of the declarative button manifolds: non-zero when button manifolds are
/// recognised (the sphere manifold then writes its manifold code among its parameters). On (1)
/// by default.
int GetGMDeclarativeManifoldButton();

/// Test hook: sets the switch.
void SetGMDeclarativeManifoldButton(int value);
