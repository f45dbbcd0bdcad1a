#pragma once

/// Whether vertices located full (location 2) in volumes are allowed in the model: true when the
/// modeler's current software level (KyrSoftwareConfiguration::GetCurrentLevel) is at least the
/// level of "Authorize_FullVerticesInVol_InModel". That level is read once per process, under a
/// thread-safe one-time initialisation: the level forced for the name
/// (Get_BOO_Versionning_OrxLevel), else the version-level constant of that name; a name without
/// either counts as level 32000, which no configuration reaches (so without a forced level the
/// answer is false).
bool KyrSubdAuthorizeFullVerticesInVolInModel();
