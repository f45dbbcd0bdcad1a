#pragma once

/// The platform's dated behaviour switches: a behaviour change tagged with the development week
/// it came in, asked by its name. This platform keeps no table of dated switches, so every switch
/// answers its default.
bool GetWeekVersioning(const char* name, int week, bool defaultValue);
