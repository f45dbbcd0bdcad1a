#pragma once

class KyrMathStream;
class KyrUuid;

/// The stream's UUID writer: the 16 bytes of `uuid` as four unsigned long fields (each four
/// bytes little-endian, in byte order), under `label`.
void KyrWriteUuid(KyrMathStream& stream, const KyrUuid& uuid, const char* label);
/// The stream's UUID reader: the four fields written by KyrWriteUuid into `uuid`.
void KyrReadUuid(KyrMathStream& stream, KyrUuid& uuid, const char* label);
