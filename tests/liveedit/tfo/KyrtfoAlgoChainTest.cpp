// Algorithm elements chained under their masters in a face-editing context: numbers and tags,
// links kept through destruction and removal, scratch slots, dumps and look-ups.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"
#include "KyrtfoAlgoChainTestFixture.h"
#include "KyrtfoAlgoElt.h"
#include "KyrtfoChainMaster.h"
#include "KyrtfoContext.h"

namespace {

using kyr_test_algo_chain::Context;
using kyr_test_algo_chain::Elt;

// Drives chains of algorithm elements through a face-editing context and checks the state that
// master, element and context share. An element takes its tag from the context and its number from
// its master as it is built, so the order of the `new` lines fixes the expected values. Elements
// left undeleted belong to the context, whose end deletes them together with the masters. Misuse
// is seen as a rising count in the null hooks, which the fixture resets before a test, so the
// expected counts add up from one step to the next.
class KyrtfoAlgoChain : public KyrtfoAlgoChainTest {};

TEST_F(KyrtfoAlgoChain, NumbersPerChain_TagsPerContext) {
  KyrtfoChainMaster* faces = context_.Attach("Face");
  KyrtfoChainMaster* edges = context_.Attach("Edge");
  // Creation alternates between the chains so that the two counters part: c is the third element
  // of the context (tag 3) but the second of "Face" (number 2).
  Elt* a = new Elt(&context_, faces);
  Elt* b = new Elt(&context_, edges);
  Elt* c = new Elt(&context_, faces);
  EXPECT_EQ(a->GetUTag(), 1);
  EXPECT_EQ(b->GetUTag(), 2);
  EXPECT_EQ(c->GetUTag(), 3);
  EXPECT_EQ(context_.GetLastUTag(), 3);
  EXPECT_EQ(a->GetNum(), 1);
  EXPECT_EQ(c->GetNum(), 2);
  EXPECT_EQ(b->GetNum(), 1);
  EXPECT_EQ(faces->GetNbElements(), 2);
  EXPECT_EQ(faces->YoungestNum(), 2);
  // The root is the youngest element, not the first one made.
  EXPECT_EQ(a->GetRoot(), c);
  EXPECT_STREQ(c->Logo(), "Face");
  EXPECT_EQ(context_.GetAlgoElt(faces, 2), c);
  EXPECT_EQ(context_.GetSameChainElt(a, 2), c);
  EXPECT_EQ(faces->GetAlgoElt(3), nullptr) << "no such number";
  EXPECT_EQ(c->SafeCastToChain(edges), nullptr);
  EXPECT_EQ(c->SafeCastToChain(faces), c);
  // The failed look-up of number 3 and the refused cast answer null without reporting to the
  // hooks.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  Elt* copy = new Elt(*a);
  EXPECT_EQ(copy->GetNum(), 3) << "a copy joins the chain as its youngest";
  EXPECT_EQ(copy->GetUTag(), 4);
  EXPECT_EQ(KyrtfoAlgoElt::GetCount(faces), 3);
}

TEST_F(KyrtfoAlgoChain, DestructionAndRemoval_KeepTheChainLinked) {
  KyrtfoChainMaster* m = context_.Attach("Move");
  Elt* e1 = new Elt(&context_, m);
  Elt* e2 = new Elt(&context_, m);
  Elt* e3 = new Elt(&context_, m);
  Elt* e4 = new Elt(&context_, m);
  delete e4;
  EXPECT_EQ(m->GetYoungest(), e3) << "the youngest's previous becomes the youngest";
  delete e1;
  EXPECT_EQ(m->GetOldest(), e2) << "the oldest's next becomes the oldest";
  EXPECT_EQ(Walk(m), (std::vector<int>{2, 3}));
  // Two elements remain, yet the count stays at the four that were made; it can't be used as the
  // length of the walk.
  EXPECT_EQ(m->GetNbElements(), 4) << "destruction does not count down";

  Elt* e5 = new Elt(&context_, m);
  // The walk ends at number 3 here, so the new number follows the last one given (4), not the
  // youngest still linked.
  EXPECT_EQ(e5->GetNum(), 5) << "numbers are not reused";
  KyrtfoAlgoElt* middle = e3;
  // The call takes the caller's pointer by reference. With flag 0 the element is unlinked but
  // stays alive, and the caller must delete it, as done below.
  KyrtfoAlgoElt::RemoveEltFromChain(middle, 0);
  EXPECT_EQ(middle, e3) << "kept without the delete flag";
  EXPECT_EQ(m->GetNbElements(), 4) << "five made, one taken out";
  EXPECT_EQ(Walk(m), (std::vector<int>{2, 5}));
  delete e3;  // out of the chain: its neighbours no longer point to it
  EXPECT_EQ(Walk(m), (std::vector<int>{2, 5}));

  KyrtfoAlgoElt* last = e5;
  // With flag 1 the element is deleted and the pointer passed in is set to null; e5 still holds
  // the old address and must not be used after this.
  KyrtfoAlgoElt::RemoveEltFromChain(last, 1);
  EXPECT_EQ(last, nullptr);
  EXPECT_EQ(m->GetYoungest(), e2);

  KyrtfoAlgoElt::DeleteAllObjects(m);
  EXPECT_EQ(m->GetOldest(), nullptr);
  EXPECT_EQ(m->GetNbElements(), 0);
  // Emptying the chain this way also resets the numbering, unlike deleting elements one by one.
  EXPECT_EQ(m->GetLastNum(), 0);
}

TEST_F(KyrtfoAlgoChain, ScratchSlots_LockReplaceAndMisuse) {
  KyrtfoChainMaster* m = context_.Attach("Ztr", 2);
  Elt* a = new Elt(&context_, m);
  Elt* b = new Elt(&context_, m);
  // Slots are numbered from 1, which leaves 0 free to mean "no free slot" here, and "every slot"
  // in UnlockZtr and SetZtrForAllObjects.
  EXPECT_EQ(KyrtfoAlgoElt::GetFreeZtrNum(m), 1);
  KyrtfoAlgoElt::LockZtr(m, 1, "test");
  EXPECT_EQ(KyrtfoAlgoElt::GetFreeZtrNum(m), 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  KyrtfoAlgoElt::LockZtr(m, 1, "test");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "a slot already locked";
  KyrtfoAlgoElt::LockZtr(m, 3, "test");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2) << "beyond the slot count";
  KyrtfoAlgoElt::LockZtr(m, 2, "test");
  EXPECT_EQ(KyrtfoAlgoElt::GetFreeZtrNum(m), 0);
  KyrtfoAlgoElt::UnlockZtr(m, 0, "test");
  EXPECT_EQ(KyrtfoAlgoElt::GetFreeZtrNum(m), 1) << "0 frees every slot";

  KyrtfoAlgoElt::SetZtrForAllObjects(m, 0, 7);
  EXPECT_EQ(a->GetZtr(1), 7);
  EXPECT_EQ(b->GetZtr(2), 7);
  // Slot 1 now holds 7 in a and 9 in b, so replacing 7 by 8 must change a alone; slot 2 of a keeps
  // its 7 because the replacement is bound to one slot.
  b->SetZtr(1, 9);
  KyrtfoAlgoElt::ReplaceZtr(m, 1, 7, 8);
  EXPECT_EQ(a->GetZtr(1), 8);
  EXPECT_EQ(b->GetZtr(1), 9) << "only the slots holding the old value";
  EXPECT_EQ(a->GetZtr(2), 7);
  KyrOrxnullHooks::Reset();
  KyrtfoAlgoElt::ReplaceZtr(m, 9, 5, 5);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0) << "equal values: nothing, not even the slot check";
  KyrtfoAlgoElt::ReplaceZtr(m, 9, 5, 6);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // Reading past the two slots gives 0 and one more report, so a 0 alone doesn't tell an empty
  // slot from a bad index.
  EXPECT_EQ(a->GetZtr(4), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);

  KyrtfoChainMaster none(0, 1, "None");
  EXPECT_EQ(KyrtfoAlgoElt::GetFreeZtrNum(&none), 0);
}

TEST_F(KyrtfoAlgoChain, DumpChain_LinesOfElementsEmptyAndMissing) {
  KyrtfoChainMaster* m = context_.Attach("Face");
  KyrOrxOutput out;
  // The last argument picks one element by its number, and 0 dumps the chain as a whole; 7 is used
  // further down for a number that the chain lacks.
  m->DumpChain(out, 0, 1, nullptr, nullptr, 0);
  EXPECT_EQ(out.GetText(),
            "KyrtfoAlgoElt(Face)::DumpClass ====> 0 objet(s) au plus\n"
            " classe vide (_Root = NULL)\n"
            "--------------------------------------------------------------\n");
  Elt* a = new Elt(&context_, m);
  new Elt(&context_, m);
  KyrtfoAlgoElt::LockZtr(m, 2, "dump");
  a->SetZtr(2, 12);
  KyrOrxOutput one;
  a->DumpObj(one, 0, 0);
  EXPECT_EQ(one.GetText(),
            " Face#1:-----------------------------------------------------------_UTag 1\n"
            "              Ztravs:  ZT2: 12\n");
  KyrOrxOutput missing;
  m->DumpChain(missing, 0, 1, nullptr, nullptr, 7);
  EXPECT_EQ(missing.GetText(),
            "KyrtfoAlgoElt(Face #7)  objet non trouve\n"
            "--------------------------------------------------------------\n");
  KyrOrxOutput after;
  m->DumpChain(after, 2, 1, nullptr, nullptr, 0);
  EXPECT_NE(after.GetText().find(" serie a dumper vide\n"), std::string::npos);
  KyrOrxOutput filtered;
  int wantedNum = 2;
  // The lambda captures nothing so that it can serve as a plain callback; the wanted number
  // travels through the void pointer and must outlive the call.
  m->DumpChain(filtered, 0, 1,
               [](KyrtfoAlgoElt* e, void* wanted) -> unsigned char {
                 return e->GetNum() == *static_cast<int*>(wanted);
               },
               &wantedNum, 0);
  EXPECT_EQ(filtered.GetText(),
            "KyrtfoAlgoElt(Face)::DumpClass avec fonction de filtrage\n"
            " Face#2:-----------------------------------------------------------_UTag 2\n"
            "--------------------------------------------------------------\n");
}

TEST_F(KyrtfoAlgoChain, ChronoDump_MergesChainsByTagAcrossGaps) {
  KyrtfoChainMaster* first = context_.Attach("A");
  KyrtfoChainMaster* second = context_.Attach("B");
  Elt* t1 = new Elt(&context_, first);
  Elt* t2 = new Elt(&context_, second);
  Elt* t3 = new Elt(&context_, second);
  Elt* t4 = new Elt(&context_, first);
  Elt* t5 = new Elt(&context_, first);
  Elt* t6 = new Elt(&context_, second);
  // Chain A got tags 1, 4, 5 and chain B 2, 3, 6. The deletions leave a hole in both, so the merge
  // has to step over 3 and 5 and switch chains after each element.
  delete t3;
  delete t5;  // chains {1, 4} and {2, 6}
  (void)t1, (void)t2, (void)t4, (void)t6;
  KyrOrxOutput out;
  KyrtfoAlgoElt::ChronoDumpClassesOnStream(out, &context_, 1);
  std::vector<std::string> tags;
  const std::string& text = out.GetText();
  // "_UTag " is six characters long, hence the two sixes: for "_UTag 12" followed by a newline at
  // 8, the piece starts at 6 and has 8 - 0 - 6 = 2 characters, "12".
  for (std::size_t at = text.find("_UTag "); at != std::string::npos;
       at = text.find("_UTag ", at + 1))
    tags.push_back(text.substr(at + 6, text.find('\n', at) - at - 6));
  EXPECT_EQ(tags, (std::vector<std::string>{"1", "2", "4", "6"}));
}

TEST_F(KyrtfoAlgoChain, SearchObj_RefusesAContextOfFiveAdmins) {
  for (const char* kind : {"K1", "K2", "K3", "K4", "K5"}) context_.Attach(kind);
  char text[64];
  std::snprintf(text, sizeof text, "  0x%llx,K1 1",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&context_)));
  KyrOrxOutput::RedirectStandardToStrings(true);
  // The comparison below is exact, so text left by earlier output has to go first.
  KyrOrxOutput::GetOut().ClearText();
  KyrtfoChainMaster::SearchObj(text);
  const std::string said = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(said, "pb d adressage du contexte\n");
}

TEST_F(KyrtfoAlgoChain, ContextEnd_DeletesElementsAndAdmins) {
  // Live counts are compared with a starting value, as the pools are shared by the whole process.
  const long eltsBefore = KyrOrxPoolStats::Live("KyrtfoAlgoElt");
  const long mastersBefore = KyrOrxPoolStats::Live("KyrtfoChainMaster");
  {
    // A context local to this block, since the fixture's own one lives on until after the test
    // body.
    Context context(&factory_);
    KyrtfoChainMaster* m = context.Attach("Face");
    new Elt(&context, m);
    new Elt(&context, context.Attach("Edge"));
    EXPECT_EQ(KyrOrxPoolStats::Live("KyrtfoAlgoElt"), eltsBefore + 2);
    EXPECT_EQ(context.GetNbAdmin(), 2);
    EXPECT_EQ(context.GetAdmin(2), nullptr) << "the index equal to the count";
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    context.CheckValid(1);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "the youngest elements belong to the context";
  }
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrtfoAlgoElt"), eltsBefore);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrtfoChainMaster"), mastersBefore);
}

}  // namespace
