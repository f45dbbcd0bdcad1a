#pragma once

class KyrOrxObject;

/// Appends one row about `face` on `surface` to the file `fileName` ".csv" in the directory
/// "Model" of the test scenario's log directory (KyrOrxIsUnderNox::GetKyrMathNoxLOG); nothing
/// without log directory, or when "Model" is missing and cannot be made or the file cannot be
/// opened. A new file starts with the header " Framework, NoxName,  Scenario, Face, Surface . \n".
/// The row: the framework name, ",", the test-scenario name, ",", the scenario name (when one is
/// set), ",", the name of the face, ",", the name of the surface, ",", a new line; the names
/// are those of KyrVqName in naming mode 14 ("(null)" for a null object). Several checks of the
/// faces (the extended centre estimation, the empty box after relimitation) keep such files.
void KyrVqAppendFaceTrace(const char* fileName, const KyrOrxObject* face,
                          const KyrOrxObject* surface);
