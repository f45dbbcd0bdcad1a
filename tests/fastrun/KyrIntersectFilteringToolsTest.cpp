// The filtering tools of a boolean's face/face intersection: the faces of each body that alone,
// or never, are intersected, the pairs that pass, the copy into other tools and the dump.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectFilteringTools.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqSmartBodyDuplicator.h"

namespace {

using KyrTestModel::SubdCodeOf;

KyrSubdIntersectionType AnswerZero(KyrFace*, KyrFace*) {
  return static_cast<KyrSubdIntersectionType>(0);
}

struct ReleaseTools {
  void operator()(KyrIntersectFilteringTools* tools) const {
    if (tools) tools->Release();
  }
};
using ToolsPtr = std::unique_ptr<KyrIntersectFilteringTools, ReleaseTools>;

class KyrIntersectFilteringToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    a_ = aBrep_.MakeClosedCube();
    b_ = bBrep_.MakeClosedBox(KyrMathPoint(0.5, 0, 0), KyrMathPoint(2, 1, 1));
  }
  KyrFace* A(int i) { return static_cast<KyrFace*>(KyrTestModel::Itf(a_.faces[size_t(i)])); }
  KyrFace* B(int i) { return static_cast<KyrFace*>(KyrTestModel::Itf(b_.faces[size_t(i)])); }
  KyrListPtrKyrFace Faces(std::initializer_list<KyrFace*> faces) {
    KyrListPtrKyrFace list;
    for (KyrFace* face : faces) list.Append(face);
    return list;
  }

  KyrGeoFactory factory_;
  KyrTestBrep aBrep_{factory_};
  KyrTestBrep bBrep_{factory_};
  KyrTestBrep::Solid a_, b_;
};

// Which pairs pass: each face against the table of its own body, "only" or "not".
TEST_F(KyrIntersectFilteringToolsTest, IsToIntersect_EachFaceAgainstItsBody) {
  ToolsPtr tools(KyrCreateIntersectFilteringTools(aBrep_.BodyItf(), bBrep_.BodyItf()));
  ASSERT_NE(tools, nullptr);
  EXPECT_FALSE(tools->IsThereFiltering());
  EXPECT_TRUE(tools->IsToIntersect(A(0), B(0))) << "no restriction";
  KyrListPtrKyrFace none;
  tools->SetFacesOnlyToIntersect(aBrep_.BodyItf(), none);
  EXPECT_EQ(tools->GetFacesOnlyToIntersect(1), nullptr) << "an empty list makes no table";
  KyrListPtrKyrFace onlyA = Faces({A(0), A(1), A(0)});
  tools->SetFacesOnlyToIntersect(aBrep_.BodyItf(), onlyA);
  KyrListPtrKyrFace notB = Faces({B(2)});
  tools->SetFacesNotToIntersect(bBrep_.BodyItf(), notB);
  KyrListPtrKyrFace foreign = Faces({A(5)});
  tools->SetFacesNotToIntersect(nullptr, foreign);
  EXPECT_EQ(tools->GetFacesOnlyToIntersect(1)->Size(), 2) << "duplicates collapse";
  EXPECT_TRUE(tools->IsThereFiltering());
  struct Row {
    const char* name;
    KyrFace* first;
    KyrFace* second;
    bool intersected;
  };
  const Row rows[] = {
      {"both pass", A(0), B(0), true},
      {"the first face is not among the only ones", A(2), B(0), false},
      {"the second face is never intersected", A(1), B(2), false},
      {"neither passes", A(3), B(2), false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(tools->IsToIntersect(row.first, row.second), row.intersected) << row.name;

  // One body cannot have both kinds of table; equal bodies are refused.
  KyrListPtrKyrFace more = Faces({A(2)});
  EXPECT_EQ(SubdCodeOf([&] { tools->SetFacesNotToIntersect(aBrep_.BodyItf(), more); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { tools->SetBodies(aBrep_.BodyItf(), aBrep_.BodyItf()); }), 0x2000du);
  EXPECT_EQ(
      SubdCodeOf([&] { KyrIntersectFilteringTools same(aBrep_.BodyItf(), aBrep_.BodyItf()); }),
      0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The copy into other tools carries the function and the tables; a null target is made with the
// same bodies.
TEST_F(KyrIntersectFilteringToolsTest, SetInto_CopiesTheFiltering) {
  ToolsPtr tools(KyrCreateIntersectFilteringTools(aBrep_.BodyItf(), bBrep_.BodyItf()));
  tools->SetIntersectingFunction(&AnswerZero);
  KyrListPtrKyrFace onlyB = Faces({B(0), B(1)});
  tools->SetFacesOnlyToIntersect(bBrep_.BodyItf(), onlyB);
  KyrListPtrKyrFace notA = Faces({A(4)});
  tools->SetFacesNotToIntersect(aBrep_.BodyItf(), notA);
  KyrIntersectFilteringTools* raw = nullptr;
  tools->SetInto(raw);
  ToolsPtr copy(raw);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetBody1(), aBrep_.BodyItf());
  EXPECT_EQ(copy->GetIntersectingFunction(), &AnswerZero);
  EXPECT_EQ(copy->GetFacesOnlyToIntersect(2)->Size(), 2);
  EXPECT_EQ(copy->GetFacesNotToIntersect(1)->Size(), 1);
  EXPECT_FALSE(copy->IsToIntersect(A(4), B(0)));
  EXPECT_TRUE(copy->IsToIntersect(A(3), B(1)));
  EXPECT_TRUE(NoOwedMemberMet());
}

// The dump names the restrictions and lists the faces eleven to a line.
TEST_F(KyrIntersectFilteringToolsTest, Dump_ElevenFacesToALine) {
  std::vector<KyrTestBrep> breps;
  breps.reserve(4);
  KyrListPtrKyrFace many;
  for (int k = 0; k < 4; ++k) {
    breps.emplace_back(factory_);
    KyrTestBrep::Solid solid = breps.back().MakeClosedBox(KyrMathPoint(3.0 * k + 5, 0, 0),
                                                          KyrMathPoint(3.0 * k + 6, 1, 1));
    for (KyrVqFace* face : solid.faces)
      if (many.Size() < 23) many.Append(static_cast<KyrFace*>(KyrTestModel::Itf(face)));
  }
  ToolsPtr tools(KyrCreateIntersectFilteringTools(aBrep_.BodyItf(), bBrep_.BodyItf()));
  tools->SetFacesNotToIntersect(aBrep_.BodyItf(), many);
  tools->SetIntersectingFunction(&AnswerZero);
  std::ostringstream text;
  KyrOrxOutput output(text);
  tools->Dump(output);
  output.Flush();
  std::istringstream lines(text.str());
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  ASSERT_EQ(all.size(), 5u) << text.str();
  EXPECT_EQ(all[0], " - Use of the non recorded interface SetIntersectingFunction ");
  EXPECT_EQ(all[1].rfind(" - List of Faces which will not be intersected ", 0), 0u);
  auto faces = [](const std::string& line) {
    int count = 0;
    for (std::size_t at = line.find("Face "); at != std::string::npos;
         at = line.find("Face ", at + 1))
      ++count;
    return count;
  };
  EXPECT_EQ(faces(all[2]), 11);
  EXPECT_EQ(faces(all[3]), 11);
  EXPECT_EQ(faces(all[4]), 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// After the smart duplication of the first body its copied faces replace the faces in that
// body's table; the second body's tables keep their faces.
TEST_F(KyrIntersectFilteringToolsTest, IntegrateDuplication_CopiesReplaceTheFirstBodysFaces) {
  ToolsPtr tools(KyrCreateIntersectFilteringTools(aBrep_.BodyItf(), bBrep_.BodyItf()));
  KyrListPtrKyrFace onlyA = Faces({A(0), A(1)});
  tools->SetFacesOnlyToIntersect(aBrep_.BodyItf(), onlyA);
  KyrListPtrKyrFace notB = Faces({B(0)});
  tools->SetFacesNotToIntersect(bBrep_.BodyItf(), notB);
  KyrTestBrep copyBrep{factory_};
  KyrTestBrep::Solid copy = copyBrep.MakeClosedCube();
  KyrVqSmartBodyDuplicator duplicator(&factory_, aBrep_.Body(), copyBrep.Body(),
                                      static_cast<KyrOrxJournalList*>(nullptr));
  duplicator.LogDuplication(a_.faces[0], copy.faces[0]);  // A0 copied
  duplicator.LogDuplication(b_.faces[0], copy.faces[2]);  // a face of the second body
  tools->IntegrateDuplication(&duplicator);
  KyrFace* copyOfA0 = static_cast<KyrFace*>(KyrTestModel::Itf(copy.faces[0]));
  KyrOrxHashTable* first = tools->GetFacesOnlyToIntersect(1);
  EXPECT_EQ(first->Locate(A(0)), nullptr);
  EXPECT_NE(first->Locate(copyOfA0), nullptr);
  EXPECT_NE(first->Locate(A(1)), nullptr) << "A1 was not copied";
  EXPECT_EQ(first->Size(), 2);
  EXPECT_NE(tools->GetFacesNotToIntersect(2)->Locate(B(0)), nullptr)
      << "the second body's table is not touched";
  EXPECT_TRUE(NoOwedMemberMet());
}

// Contact faces for a union: the faces of the body are marked under one attribute key; a list
// with a face of another body marks nothing.
TEST_F(KyrIntersectFilteringToolsTest, ContactFaces_MarkedUnderOneKey) {
  ToolsPtr tools(KyrCreateIntersectFilteringTools(aBrep_.BodyItf(), bBrep_.BodyItf()));
  KyrListPtrKyrFace mixed = Faces({A(0), B(0)});
  tools->SetContactFacesForUnion(aBrep_.BodyItf(), mixed);
  EXPECT_EQ(tools->GetContactAttributeKey(), 0u);
  EXPECT_EQ(A(0)->GetAttribute(1), nullptr);
  KyrListPtrKyrFace contact = Faces({A(0), A(1)});
  tools->SetContactFacesForUnion(aBrep_.BodyItf(), contact);
  const uint32_t key = tools->GetContactAttributeKey();
  ASSERT_NE(key, 0u);
  for (KyrFace* face : {A(0), A(1)}) {
    const unsigned char* data = face->GetAttribute(static_cast<int>(key));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[0], 1);
  }
  EXPECT_EQ(A(2)->GetAttribute(static_cast<int>(key)), nullptr);
  EXPECT_TRUE(tools->IsThereFiltering());
  EXPECT_TRUE(tools->IsToIntersect(A(3), B(3))) << "contact faces play no part in the pair test";
  KyrListPtrKyrFace second = Faces({B(1)});
  tools->SetContactFacesForUnion(bBrep_.BodyItf(), second);
  EXPECT_EQ(tools->GetContactAttributeKey(), key) << "one key for both bodies";
  EXPECT_TRUE(NoOwedMemberMet());
}

// A record of another version than 1 is refused.
TEST_F(KyrIntersectFilteringToolsTest, Record_OfAnotherVersionRefused) {
  for (short version : {short{0}, short{2}}) {
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    out.GetImpl()->WriteShort(version, "iVersion");
    std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    ToolsPtr tools(KyrCreateIntersectFilteringTools(aBrep_.BodyItf(), bBrep_.BodyItf()));
    EXPECT_EQ(SubdCodeOf([&] { tools->Read(in); }), 0x2000du) << version;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face of the first body that is never intersected keeps its pairs out even with a second face
// that is among the only ones of its body; an empty "only" list for the second body makes no
// table and leaves no filtering.
TEST_F(KyrIntersectFilteringToolsTest, IsToIntersect_NotOfTheFirstBodyWinsOverOnlyOfTheSecond) {
  ToolsPtr tools(KyrCreateIntersectFilteringTools(aBrep_.BodyItf(), bBrep_.BodyItf()));
  KyrListPtrKyrFace none;
  tools->SetFacesOnlyToIntersect(bBrep_.BodyItf(), none);
  EXPECT_EQ(tools->GetFacesOnlyToIntersect(2), nullptr);
  EXPECT_FALSE(tools->IsThereFiltering());
  KyrListPtrKyrFace notA = Faces({A(0)});
  tools->SetFacesNotToIntersect(aBrep_.BodyItf(), notA);
  KyrListPtrKyrFace onlyB = Faces({B(1)});
  tools->SetFacesOnlyToIntersect(bBrep_.BodyItf(), onlyB);
  struct Row {
    const char* name;
    KyrFace* first;
    KyrFace* second;
    bool intersected;
  };
  const Row rows[] = {
      {"first never, second only", A(0), B(1), false},
      {"first free, second only", A(1), B(1), true},
      {"first free, second not among the only ones", A(1), B(0), false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(tools->IsToIntersect(row.first, row.second), row.intersected) << row.name;
  EXPECT_TRUE(NoOwedMemberMet());
}

// The record that `write` writes inside a factory block of `factory`; and its reading into `tools`.
std::vector<uint8_t> RecordOf(KyrGeoFactory& factory,
                              const std::function<void(KyrOrxStream&)>& write) {
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  out.GetImpl()->OpenFactoryForWrite(&factory, 0);
  write(out);
  out.GetImpl()->CloseFactoryForWrite();
  return out.EndWrite();
}
void ReadRecord(KyrGeoFactory& factory, const std::vector<uint8_t>& bytes,
                KyrIntersectFilteringTools& tools) {
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory, 0);
  tools.Read(in);
  in.GetImpl()->CloseFactoryForRead();
}

// A record written with contact faces, a function and two "only" tables, read back into tools of
// the same bodies: the tables come back with as many faces (the faces the stream reads), the
// other two stay absent, the contact key reads as 1 and the function as the one that answers 0.
TEST_F(KyrIntersectFilteringToolsTest, Record_WrittenAndReadBack) {
  ToolsPtr tools(KyrCreateIntersectFilteringTools(aBrep_.BodyItf(), bBrep_.BodyItf()));
  KyrListPtrKyrFace contact = Faces({A(5)});
  tools->SetContactFacesForUnion(aBrep_.BodyItf(), contact);
  ASSERT_NE(tools->GetContactAttributeKey(), 0u);
  ASSERT_NE(tools->GetContactAttributeKey(), 1u);
  tools->SetIntersectingFunction(&AnswerZero);
  KyrListPtrKyrFace onlyA = Faces({A(0), A(1)});
  tools->SetFacesOnlyToIntersect(aBrep_.BodyItf(), onlyA);
  KyrListPtrKyrFace onlyB = Faces({B(2)});
  tools->SetFacesOnlyToIntersect(bBrep_.BodyItf(), onlyB);
  const std::vector<uint8_t> bytes =
      RecordOf(factory_, [&](KyrOrxStream& out) { tools->Write(out); });

  ToolsPtr read(KyrCreateIntersectFilteringTools(aBrep_.BodyItf(), bBrep_.BodyItf()));
  ReadRecord(factory_, bytes, *read);
  EXPECT_EQ(read->GetBody1(), aBrep_.BodyItf());
  EXPECT_EQ(read->GetContactAttributeKey(), 1u);
  ASSERT_NE(read->GetIntersectingFunction(), nullptr);
  EXPECT_NE(read->GetIntersectingFunction(), &AnswerZero);
  EXPECT_EQ(static_cast<int>(read->GetIntersectingFunction()(A(0), B(0))), 0);
  ASSERT_NE(read->GetFacesOnlyToIntersect(1), nullptr);
  ASSERT_NE(read->GetFacesOnlyToIntersect(2), nullptr);
  EXPECT_EQ(read->GetFacesOnlyToIntersect(1)->Size(), 2);
  EXPECT_EQ(read->GetFacesOnlyToIntersect(2)->Size(), 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(dynamic_cast<KyrFace*>(static_cast<KyrFace*>(read->GetFacesOnlyToIntersect(1)->Get(i))),
              nullptr);
  }
  EXPECT_EQ(read->GetFacesNotToIntersect(1), nullptr);
  EXPECT_EQ(read->GetFacesNotToIntersect(2), nullptr);
  EXPECT_TRUE(read->IsThereFiltering());
  // No face is marked by the read: key 1 names no attribute of the faces.
  EXPECT_EQ(A(5)->GetAttribute(1), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A record with "UsingAttr" TRUE, no function and four empty lists gives the contact key 1 and no
// table; a copy of those tools, once "only" tables are set on them, marks the faces of each
// non-empty "only" table as contact faces of the copy, under a key of its own.
TEST_F(KyrIntersectFilteringToolsTest, RecordUsingAttr_TheCopyMarksTheOnlyFacesAsContactFaces) {
  const std::vector<uint8_t> bytes = RecordOf(factory_, [](KyrOrxStream& out) {
    KyrOrxStreamImpl* impl = out.GetImpl();
    impl->WriteShort(1, "iVersion");
    impl->WriteBoolean(true, "UsingAttr");
    impl->WriteBoolean(false, "UsingIntFunc");
    KyrListPtrKyrIOrxObject none;
    for (int k = 0; k < 4; ++k) impl->WriteListOfLinkedObjects(none, "", 0);
  });
  ToolsPtr read(KyrCreateIntersectFilteringTools(aBrep_.BodyItf(), bBrep_.BodyItf()));
  ReadRecord(factory_, bytes, *read);
  EXPECT_EQ(read->GetContactAttributeKey(), 1u);
  EXPECT_EQ(read->GetIntersectingFunction(), nullptr);
  for (int body : {1, 2}) {
    EXPECT_EQ(read->GetFacesOnlyToIntersect(body), nullptr);
    EXPECT_EQ(read->GetFacesNotToIntersect(body), nullptr);
  }
  EXPECT_TRUE(read->IsThereFiltering()) << "the contact key alone";
  KyrListPtrKyrFace onlyA = Faces({A(0), A(1)});
  read->SetFacesOnlyToIntersect(aBrep_.BodyItf(), onlyA);
  KyrListPtrKyrFace onlyB = Faces({B(2)});
  read->SetFacesOnlyToIntersect(bBrep_.BodyItf(), onlyB);

  KyrIntersectFilteringTools* raw = nullptr;
  read->SetInto(raw);
  ToolsPtr copy(raw);
  ASSERT_NE(copy, nullptr);
  const uint32_t key = copy->GetContactAttributeKey();
  ASSERT_NE(key, 0u);
  for (KyrFace* face : {A(0), A(1), B(2)}) {
    const unsigned char* data = face->GetAttribute(static_cast<int>(key));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[0], 1);
  }
  EXPECT_EQ(A(2)->GetAttribute(static_cast<int>(key)), nullptr);
  EXPECT_EQ(copy->GetFacesOnlyToIntersect(1)->Size(), 2);
  EXPECT_EQ(copy->GetFacesOnlyToIntersect(2)->Size(), 1);
  // Tools whose key is not 1 copy no contact faces.
  ToolsPtr plain(KyrCreateIntersectFilteringTools(aBrep_.BodyItf(), bBrep_.BodyItf()));
  plain->SetFacesOnlyToIntersect(aBrep_.BodyItf(), onlyA);
  KyrIntersectFilteringTools* rawPlain = nullptr;
  plain->SetInto(rawPlain);
  ToolsPtr plainCopy(rawPlain);
  ASSERT_NE(plainCopy, nullptr);
  EXPECT_EQ(plainCopy->GetContactAttributeKey(), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
