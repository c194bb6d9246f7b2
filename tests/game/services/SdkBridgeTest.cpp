
namespace {

TEST(MoreApps, TextsThatAreNoListGiveNothing) {
    using game::MoreAppObject;
    const char* noList[] = {"", "{}", "\"[]\"", "[", "null", "[1,2"};
    for (const char* t : noList) EXPECT_FALSE(MoreAppObject::parseList(t)) << t;
    EXPECT_FALSE(MoreAppObject::parseList("[" + std::string(MoreAppObject::kMaxText, ' ') + "]"));
    auto odd = MoreAppObject::parseList(R"([7, {"name": null, "url": ["u"]}, {"id": "x", "info": "i"}])");
    ASSERT_TRUE(odd);
    ASSERT_EQ(odd->size(), 3u);
    EXPECT_EQ((*odd)[0], MoreAppObject{});
    EXPECT_EQ((*odd)[1], MoreAppObject{});
    EXPECT_EQ((*odd)[2].id, "x");
    EXPECT_EQ((*odd)[2].info, "") << "never filled";
}

}  // namespace
