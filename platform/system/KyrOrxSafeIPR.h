#pragma once

/// The platform's safe interruption mode, which a component switches on when it met damage it
/// could not repair (a cell whose destruction failed): from then on the session is to be ended
/// safely rather than carried on. This platform only records the request.
///
/// `mode` is the caller's kind of request (0) and `on` the switch (1 on, 0 off).
void kyrorxforcesafeIPR(int mode, int on);

/// Whether the safe interruption mode was last switched on (test hook and query).
bool KyrOrxIsSafeIPRForced();

/// Switches the mode off again (test hook).
void KyrOrxResetSafeIPR();
