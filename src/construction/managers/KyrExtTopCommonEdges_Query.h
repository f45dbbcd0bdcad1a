#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrOrxOutput;
class KyrOrxStream;
class KyrSoftwareConfiguration;

/// One record per edge common to some pair of the face lists `lists` of `body`, appended to
/// `data` (each with one reference, the caller's): the edge, its orientation and upper domain,
/// and every face of every list that it borders with the 1-based index of that list. While
/// operators are recorded (KyrTopGenericServiceManager::IsRecordModeON) the question runs
/// through the service manager. Answers 0, or 0x80004005 on failure (a null body, a failed
/// pair, a record that cannot be made), with `data` holding the records made before it.
long KyrTopGN_CommonEdges(KyrBody* body, KyrSoftwareConfiguration* configuration,
                          KyrListPtrListPOfKyrCell& lists,
                          KyrListPtrKyrIPGMTopGNCommonEdgeData& data);
/// The same over lists of topologies: every element must be non-null and of the kind of the
/// first one (same dimensions), and only cells are answered; anything else, a null body or a
/// null configuration answers 0x80004005.
long KyrTopGN_CommonEdges(KyrBody* body, KyrSoftwareConfiguration* configuration,
                          KyrListPtrListPOfKyrTopology& lists,
                          KyrListPtrKyrIPGMTopGNCommonEdgeData& data);

/// The direct computation of both forms (also the service's run). Every pair of lists (i, j),
/// i < j, is asked for its common edges with the newer algorithm; "KyrTopGNCommonEdges_
/// CheckSameList" (read once as a number, 0 when unset) makes a pair of lists holding the same
/// cells add nothing (value 2 also requires every cell of the first to be present). An edge met
/// again is not recorded twice. Answers 0 or 0x80004005.
long KyrTopGN_ComputeCommonEdges(KyrBody* body, KyrSoftwareConfiguration* configuration,
                                 const KyrListPtrListPOfKyrTopology& lists,
                                 KyrListPtrKyrIPGMTopGNCommonEdgeData& data);

/// Writes each non-null record of `data` as "CommonEdgeData#n" and its edge, orientation,
/// upper domain and bording topologies with their list indices, one per line.
void KyrTopGNCommonEdgeData_Dump(KyrOrxOutput& out,
                                 const KyrListPtrKyrIPGMTopGNCommonEdgeData& data);
/// Writes the non-null records of `data`; the caller holds a factory block open for the
/// linked objects.
void KyrTopGNCommonEdgeData_Write(KyrOrxStream& stream,
                                  const KyrListPtrKyrIPGMTopGNCommonEdgeData& data);
/// Reads records written by KyrTopGNCommonEdgeData_Write and appends them to `data`. A record
/// without common topology, or whose upper domain is missing, is a null report (the record is
/// still made, without it); null bording topologies are dropped. A count larger than the bytes
/// left can hold raises the stream's count error before anything is made.
void KyrTopGNCommonEdgeData_Read(KyrOrxStream& stream, KyrListPtrKyrIPGMTopGNCommonEdgeData& data);
/// Whether two records tell the same: the same tags of common topology, upper domain and
/// orientation, and the same (tag, list index) pairs of bording topologies in any order. Two
/// null records are equal; one null record is not.
bool KyrTopGNCommonEdgeData_AreEqual(const KyrIPGMTopGNCommonEdgeData* first,
                                     const KyrIPGMTopGNCommonEdgeData* second);
