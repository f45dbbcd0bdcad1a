#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KyrOrxObject;

/// The record of each object of `roots` written at stream `level` (options none) into one
/// stream: the bytes of its record (length word included) by its tag. Every root keeps its tag,
/// the roots being taken in turn before any object they link to, so that records of objects
/// held by two containers under the same tags compare byte for byte. Errors of the objects'
/// writers pass through.
std::map<int32_t, std::string> KyrOrxRecordsByTag(const std::vector<KyrOrxObject*>& roots,
                                                  int level);
