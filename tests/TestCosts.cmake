# Read by ctest after the test programs have listed their tests. The heaviest tests, with about
# the seconds each takes in the sanitized build: a parallel run starts them first, so none of
# them is left to run alone at the end, even on a fresh machine with no timings kept yet.
# Names as the test programs give them, without the value a parameterised test appends after "#"
# (a value printed as its bytes can hold addresses, which change between builds, so ctest keeps
# no timings for such a test and this table is all it has).
# A test missing here just starts in its turn; a name that no longer exists is ignored, so keep
# the names in step when a heavy test is renamed (ctest --show-only=json-v1 lists each COST).
set(game_test_costs
  "GameLoopTest.FiveRunsInARowPayOnceAndKeepTheBest" 58
  "Environments/LeapAndSuperChestRunsTest.TheBotLeapsCatchesTheArcAndTakesSuperChests/Mine" 55
  "RobberRunTest.TheBotKnocksARobberAwayInEachEnvironment" 55
  "GameScreenshotTest.BoundJumpAndSuperChest" 53
  "Environments/LeapAndSuperChestRunsTest.TheBotLeapsCatchesTheArcAndTakesSuperChests/Forest" 50
  "ProgressionLoopTest.TenRunsPayMissionsAtGameOverAndRaiseTheLevel" 45
  "GameScreenshotTest.TheWorldInMotion" 45
  "ProgressionScreenshotTest.TheMissionPopupOnEachTab" 31
  "OnceEndless/SeededRunsTest.TheRunEnds/35" 30
  "OnceEndless/SeededRunsTest.TheRunEnds/227" 29
  "TutorialLoopTest.ANewPlayerFollowsTheMenuStepsFromTheFirstRunToThePicker" 27
  "Environments/RunBotTest.BotPlaysThreeMinutesWithoutDying/Forest" 26
  "BotPickupsTest.ABotRunTakesPowerupsAndCountsThem" 26
  "OnceEndless/SeededRunsTest.TheRunEnds/170" 25
  "GameScreenshotTest.Rides" 24
  "CoinPoolBoundTest.ThirtyMinutesOfPiecesKeepThePoolBounded" 24
  "ProgressionScreenshotTest.TheGameOverScreenWithItsMissions" 23
  "Environments/RunBotTest.BotPlaysThreeMinutesWithoutDying/Mine" 23
  "ProgressionScreenshotTest.TheLevelPopupsFromTheMenusLevelBadge" 23
  "BotFlightsTest.ThreeRunsInEachEnvironmentTakeAFlight" 23
  "TutorialLoopTest.FirstRunTeachesTheMovesAndTheNextRunIsOrdinary" 23
  "OnceEndless/SeededRunsTest.TheRunEnds/96" 23
  "RunScreensLoopTest.SoundOffAndTheMineLastAcrossARestart" 22
  "TutorialScreenshotTest.TheMenuAtEachStep" 22
  "GameScreenshotTest.TutorialLessons" 21
  "TutorialScreenshotTest.TheCharacterLessonAndThePickerHint" 21
  "GameScreenshotTest.SectionCutScenes" 21
  "Environments/RideRunsTest.TheBotRidesAndCrossesTheSectionsInItsFirstRun/Mine" 21
  "GameScreenshotTest.EachEnvironmentHasItsOwnSkyAndLight" 19
  "GameScreenshotTest.RunWithPowerUps" 18
  "ProgressionScreenshotTest.TheLevelUpPopup" 18
  "OnceEndless/SeededRunsTest.TheRunEnds/101" 18
  "GameScreenshotTest.AFlightAndALeanOnAHillRide" 18
  "CommandLineTest.RunsReportTheirFrameTimesAndMemory" 18
  "ProgressionScreenshotTest.TheAchievementsScreen" 17
  "KillCampaignTest.EveryPaidGameOverSurvivesAKillAtAnyMoment" 16
  "Environments/RideRunsTest.TheBotRidesAndCrossesTheSectionsInItsFirstRun/Forest" 15
  "RobberRunTest.ARobbersApproachIsPictured" 15
  "OnceEndless/SeededRunsTest.TheRunEnds/226" 14
  "GameScreenshotTest.RunInEachEnvironment" 14
  "OnceEndless/SeededRunsTest.TheRunEnds/86" 14
  "TutorialTest.WallRunLesson" 13
  "RunBotTest.TheSameSeedPlaysTheSameRunToTheFrame" 13
  "MenuTutorialTest.EachStepPointsAtItsButtonWithItsBubble" 13
  "RunScreensTest.TheMineOpensAtLevelTenOrForFiftyKeys" 12
  "MenuTutorialTest.ThePickersBadgeWaitsForLevelFiveUntilTheMineIsChosen" 12
  "Shipped/EnvironmentSceneTest.LoadsCleanlyAndRuns200000UnitsWithEveryRule/Mine" 11
  "TutorialTest.BotPassesEveryLessonAndTheTutorialEnds" 11
  "MenuTutorialTest.TheMissionsPopupLeadsToTheMissions" 10
  "CommandLineTest.InterruptAndTerminateEndTheGameSavedAndReported" 10
  "RunScreensTest.ASwapWhoseSceneFailsLoadsThePreviousBack" 9
  "Shipped/EnvironmentSceneTest.LoadsCleanlyAndRuns200000UnitsWithEveryRule/Forest" 9
  "CharacterScreenshotTest.CharacterScreenOnACoinsCharacter" 9
  "GameScreenshotTest.GameOver" 8
)
while(game_test_costs)
  list(POP_FRONT game_test_costs name cost)
  set("game_test_cost_${name}" ${cost})
endwhile()
# Each test program's list of tests, as its discovery above left it in <program>_TESTS.
get_cmake_property(game_test_vars VARIABLES)
list(FILTER game_test_vars INCLUDE REGEX "^test_.*_TESTS$")
foreach(list_var ${game_test_vars})
  foreach(test ${${list_var}})
    string(REGEX REPLACE " +#.*" "" name "${test}")
    if(DEFINED "game_test_cost_${name}")
      set_tests_properties("${test}" PROPERTIES COST ${game_test_cost_${name}})
    endif()
  endforeach()
endforeach()
