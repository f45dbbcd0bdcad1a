#pragma once

#include "KyrListPtrOf.h"

class KyrBoneChamfer;
class KyrBoneFillet;
class KyrBoneManifold;
class KyrContextualManifold;
class KyrDatumManifold;
class KyrDraftManifold;
class KyrHGeometry;
class KyrHVertex;
class KyrJointFillet;
class KyrOrxOutput;

/// The trace of lists of live-body objects: on an attached stream, "(", the use count of each
/// element (GetTrueUseCount of its implementation; 0 for a null element or one without
/// implementation) separated by single blanks, then ")"; nothing on a detached stream. Each
/// answers the stream.
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrBoneChamfer>& list);
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrBoneFillet>& list);
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrBoneManifold>& list);
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrContextualManifold>& list);
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrDatumManifold>& list);
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrDraftManifold>& list);
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrHGeometry>& list);
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrHVertex>& list);
KyrOrxOutput& operator<<(KyrOrxOutput& out, const KyrListPtrOf<KyrJointFillet>& list);
