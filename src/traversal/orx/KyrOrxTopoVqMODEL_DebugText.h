#pragma once

#include "KyrSubdTypes.h"

class KyrOrxOutput;
class KyrVqBody;

/// The dump service of the topology self-check: while a client is installed, each dump line
/// (LineOfDump) goes to the client's Write.
struct KetchupServer {
  struct Client {
    virtual ~Client() = default;
    virtual void Write() = 0;
  };
  /// The installed client; null when none.
  static Client* client;
  /// The dump mode: 1 while a body's debug text has its client installed.
  static int action;
  /// The text of the line being dumped.
  static const char* LineOfDump;
};

/// A body between two separator lines ("+" and 74 "-"), its inventory in between; the inventory's
/// dump lines reach `out` through a KetchupServer client, removed afterwards even on an error.
KyrOrxOutput& operator<<(KyrOrxOutput& out, KyrVqBody& body);

/// "False" (-1), "True" (1), "Unset" (2), else "???"; `text` holds at least 6 bytes.
void KyrVqInventoryBooleanText(KyrSubdBoolean value, char* text);
/// "Inner " (-1), "Neutral" (0), "Outer " (1), "Full " (2), "In-3D " (3), "In-2D " (4),
/// "Unknown" (10), else "??? "; `text` holds at least 8 bytes.
void KyrVqInventoryLocationText(short location, char* text);
/// '-' (-1), '+' (1), else '?' in the one character at `text` (no end mark is written).
void KyrVqInventoryOrientationChar(short orientation, char* text);
