// The result objects of an operation read back on the master: only the bodies among them are
// its result bodies, in order.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMProcRecordFields.h"
#include "KyrMProcTestTasks.h"
#include "KyrMultiProcOperation.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"

namespace {

// A sum task whose worker also hands back a body, a face of it and a second body.
class KyrThreeObjectsTask : public KyrTestSumTask {
 public:
  // The name has to match the one the test registers in KyrOrxFunctionRegistry, because the worker
  // operation starts without a task and gets one by reading the input record.
  KyrThreeObjectsTask() { loader = "LoadKyrThreeObjectsTask"; }
  static KyrIPGMMultiProcTask* Load() { return new KyrThreeObjectsTask(); }
  long Run(KyrIPGMMultiProcChannel& channel) override {
    KyrGeoFactory* factory = channel.GetFactory();
    if (!factory) return KYR_E_FAIL;
    KyrVqBody* first = KyrTestModel::Make(*factory, &KyrVqBody::CreationOrx)->CastToBody();
    KyrVqBody* second = KyrTestModel::Make(*factory, &KyrVqBody::CreationOrx)->CastToBody();
    KyrFace* face = first->CreateFace();
    // The order of these three calls fixes the positions checked on the master: body, face, body
    // become objects 1, 2 and 3.
    channel.AddResult(static_cast<KyrBody*>(first->GetInterface()));
    channel.AddResult(face);
    channel.AddResult(static_cast<KyrBody*>(second->GetInterface()));
    return KyrTestSumTask::Run(channel);
  }
};

// Returns the bytes of one complete record. The writer passed in runs between BeginRecord and
// EndRecord, so callers add just the fields.
std::vector<uint8_t> Record(const std::function<void(KyrOrxStream&)>& write) {
  KyrOrxStream out;
  KyrMProcRecordFields::BeginRecord(out);
  write(out);
  return KyrMProcRecordFields::EndRecord(out);
}

TEST(KyrMultiProcOperationResults, TwoBodiesAndAFace_TheTwoBodiesAreTheResultBodies) {
  KyrOrxFunctionRegistry::Register("KyrMProcTests", "LoadKyrThreeObjectsTask",
                                   reinterpret_cast<void*>(&KyrThreeObjectsTask::Load));
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrGeoFactory factory;
  KyrThreeObjectsTask task;
  task.values = {1, 2};
  KyrMultiProcOperation master(configuration, &factory, &task);
  configuration->Release();
  master.SetID(5);
  const std::vector<uint8_t> input =
      Record([&](KyrOrxStream& out) { ASSERT_EQ(master.WriteInput(out), 0); });
  KyrOrxStream in;
  in.BeginRead(input);
  KyrMultiProcOperation worker;
  ASSERT_EQ(worker.ReadInput(in), 0);
  ASSERT_EQ(worker.Run(), 0);
  const std::vector<uint8_t> output = Record([&](KyrOrxStream& out) {
    // The identifier goes in ahead of the output because the reading side takes it off with
    // ReadULong before it calls ReadOutput.
    out.WriteULong(worker.GetID(), "ID");
    ASSERT_EQ(worker.WriteOutput(out), 0);
  });
  delete worker.GetTask();
  KyrOrxStream back;
  back.BeginRead(output);
  uint32_t id = 0;
  back.ReadULong(id, "ID");
  // The answer is bound to the caller's task, so reading the output fills that object: its values
  // 1 and 2 come back as sum 3.
  KyrMultiProcOperation answer(nullptr, &factory, &task);
  ASSERT_EQ(answer.ReadOutput(back, &factory, {}), 0);
  EXPECT_EQ(task.sum, 3);

  KyrListPtrKyrIOrxObject objects;
  answer.GetResultObjects(objects);
  ASSERT_EQ(objects.Size(), 3);
  KyrListPtrKyrBody bodies;
  bodies.Append(nullptr);  // appended to, not replaced
  answer.GetResultBodies(bodies);
  ASSERT_EQ(bodies.Size(), 3);
  // List positions start at 1 and position 1 holds the null appended above. The first body is
  // therefore at 2, and the second at 3 although it is object 3, since the face at object 2 is
  // left out.
  EXPECT_EQ(static_cast<KyrIOrxObject*>(bodies[2]), objects[1]);
  EXPECT_EQ(static_cast<KyrIOrxObject*>(bodies[3]), objects[3]);
  EXPECT_NE(dynamic_cast<KyrFace*>(objects[2]), nullptr);
  // The bodies read back must belong to the factory handed to ReadOutput.
  for (int i = 2; i <= 3; ++i)
    EXPECT_EQ(bodies[i]->GetBoundImplementation()->GetFactory(), &factory);
}

}  // namespace
