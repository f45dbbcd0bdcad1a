#pragma once

/// The global switch of the model interfaces under which the carton application's cell
/// manifolds do not grow across a face on a tabulated cylinder: non-zero when it is on. It is
/// off (0) in this platform; tests turn it on and off with the setter.
int GetSPDConvergenceCMCreation();
/// Sets the switch (non-zero: on).
void SetSPDConvergenceCMCreation(int on);
