/*
 * Checks when a saved record reaches the store: at once without a scope, otherwise when the
 * outermost scope ends or commits. The tests change the live record, call Save and compare with
 * Stored, which parses the store's text anew, so a change held only in memory cannot pass as
 * written.
 */
#include "progression/SaveScope.h"

#include "ProgressionTestSupport.h"

namespace {

using testing_support::ProgressionTest;

class SaveScopeTest : public ProgressionTest {};

TEST_F(SaveScopeTest, SavesInsideTheOutermostScopeAreWrittenTogetherWhenItEnds) {
    User().coin = 5;
    ASSERT_TRUE(SaveScope::Save<Data::User>());
    EXPECT_EQ(Stored<Data::User>().coin, 5) << "without a scope: at once";
    {
        SaveScope outer;
        User().coin = 7;
        SaveScope::Save<Data::User>();
        {
            SaveScope inner;
            Talent().Upgrade(3);
            SaveScope::Save<Data::Talent>();
            EXPECT_FALSE(inner.Commit()) << "the inner scope leaves the write to the outer";
        }
        // The inner scope has ended here, yet the store still holds the 5 from the unscoped save.
        EXPECT_EQ(Stored<Data::User>().coin, 5);
        EXPECT_EQ(Stored<Data::Talent>().Getlevel(3), 0);
    }
    EXPECT_EQ(Stored<Data::User>().coin, 7);
    EXPECT_EQ(Stored<Data::Talent>().Getlevel(3), 1);
    EXPECT_FALSE(SaveScope::IsOpen());
}

TEST_F(SaveScopeTest, ACommitWritesWhatWasMarkedSoFarAndLaterSavesFollowAtTheEnd) {
    SaveScope scope;
    User().gem = 3;
    SaveScope::Save<Data::User>();
    EXPECT_TRUE(scope.Commit());
    EXPECT_EQ(Stored<Data::User>().gem, 3);
    User().gem = 4;
    SaveScope::Save<Data::User>();
    // The first commit does not end the scope, so this later save waits for the next one.
    EXPECT_EQ(Stored<Data::User>().gem, 3);
    EXPECT_TRUE(scope.Commit());
    EXPECT_EQ(Stored<Data::User>().gem, 4);
}

}  // namespace
