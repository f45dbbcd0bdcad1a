#pragma once

#include <string>

/// Hands one inventory line to the dump service: its installed client receives it (the line is
/// KetchupServer::LineOfDump while the client writes), or, without client, the line and a line
/// feed go to the trace output.
void KyrVqInventoryWriteLine(const std::string& line);

/// The head of an inventory line: two blanks a level (none for a level below 1), then `text`
/// (null: nothing).
std::string KyrVqInventoryHead(int level, const char* text);

class KyrVqDomain;

/// The inventory of a domain: a line "<class> <tag> dim <dimension> : <n> cell use(s)", then the
/// line of each cell it uses, one level deeper, with the orientation of the use ("+" or "-"; none
/// where the domain gives no orientation).
void KyrVqDomainInventory(KyrVqDomain& domain, int level, const char* text);
