#include "ResourceTest.h"

#include "entity/UEEntity.h"
#include "entity/UEEntityParam.h"
#include "resource/UECachedItemMan.h"

namespace RUDavado {
namespace {

using CachedItems = Testing::EngineTest;

TEST_F(CachedItems, AFullListMakesNoEntityButStillReusesOne) {
    AddContent("Effect/Fire.template", R"({"name": "Fire"})");
    UEEntityParam request(Named("Effect/Fire.template"));
    request.LoadType = UEENTITY_LOAD_TYPE::NO_WAITING;
    request.AsyncType = LOAD_ASYNC::SYNC;
    const auto items = New<UECachedItemMan>(request.PathName, 2);
    items->MaxSingleItem = 20;

    Ref<UEEntity> last;
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(last = items->TouchItemData<UEEntity>(request));
    EXPECT_FALSE(items->TouchItemData<UEEntity>(request));

    const Handle<SceneObject> object = last->GameObject();
    ASSERT_TRUE(items->CacheItemData(last, nullptr));
    EXPECT_EQ(items->CleaningupUnuseItemData(5), 4);
    EXPECT_EQ(items->GetCachedCount(), 19);
    EXPECT_EQ(items->TouchItemData<UEEntity>(request), last);
    EXPECT_TRUE(object && last->GameObject() == object);
    EXPECT_EQ(items->GetCachedCount(), 20);
    items->Release();
}

} // namespace
} // namespace RUDavado
