#pragma once

/// The extra bits of a record header: two bytes that a writer may set for the reader of the
/// record (KyrOrxObject::UpdateUnstreamExtraBits receives them). This platform writes them 0
/// unless the object's GetStreamExtraBits answers otherwise.
struct KyrOrxHeaderExtraBits {
  unsigned char bytes[2] = {0, 0};
};
