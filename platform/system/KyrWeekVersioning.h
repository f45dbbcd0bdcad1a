#pragma once

/// The platform's dated behaviour switches: a behaviour change tagged with the development week
/// it came in, asked by its name. This platform keeps no table of dated switches, so every switch
/// answers its default unless a test closed or opened it.
bool GetWeekVersioning(const char* name, int week, bool defaultValue);

/// Test hook: from now on the switch `name` answers `state` (0 closed, 1 open) whatever its
/// default; a negative `state` gives it back its default.
void SetWeekVersioningForTest(const char* name, int state);
