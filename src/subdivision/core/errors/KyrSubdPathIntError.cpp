#include "KyrSubdPathIntError.h"

#include "KyrSubdInternalErrorDefine.h"

KYR_SUBD_DEFINE_INTERNAL_ERROR_CONSTRUCTORS(KyrSubdPathIntError)
KYR_SUBD_DEFINE_INTERNAL_ERROR(KyrSubdPathIntError)

const KyrErrDsc KyrSubdPathIntError::errorTable[] = {
    {0x20001, "NotClosed", "Unclosed Path", "Path shall be closed."},
    {0x20002, "InvertError", "Path::Invert Error", "Error occurs during Inversion of Path."},
    {0x20003, "BuildAndReorderError", "Path::BuildAndReorder Error",
     "Error occurs during BuildAndReorder of Path."},
    {0x20004, "AddBarError", "Path::AddBar Error", "Error occurs during AddBar on Path."},
    {0x20005, "AnalyseClosedPathError", "Path::AnalyseClosedPathError",
     "Error occurs during AnalyseClosedPath on Path."},
    {0x20006, "ExtractClosedPathError", "Path::ExtractClosedPath Error",
     "Error occurs during ExtractClosedPath on Path."},
    {0x20007, "ExtractLastInternalBarsError", "Path::ExtractLastInternalBars Error",
     "Error occurs during ExtractLastInternalBars on Path."},
    {0x20008, "BuildReverseError", "Path::BuildReverse Error",
     "Error occurs during BuildReverse on Path."},
    {0x20009, "ConcatError", "Path::Concat Error", "Error occurs during Concat on Path."},
    {0x2000a, "CalculatePositionError", "Path::CalculatePosition Error",
     "Error occurs during CalculatePosition on Path."},
    {0x2000b, "BuildLoopError", "Path::BuildLoop Error", "Error occurs during BuildLoop on Path."},
    {0x2000c, "ExportLoopError", "Path::ExportLoop Error",
     "Error occurs during ExportLoop on Path."},
    {0x2000d, "Empty", "Empty Path", "Empty Path cannot be used by operators."},
    {0x2000e, "Unknown", "Unknown error in Path", "Unexpected error occurs during Path Handling."},
};
const unsigned int KyrSubdPathIntError::errorTableLength = 14;
