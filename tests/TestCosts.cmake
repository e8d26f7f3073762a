# Read by ctest after the test programs have listed their tests. The heaviest tests, with about
# the seconds each takes in the sanitized build: a parallel run starts them first, so none of
# them is left to run alone at the end, even on a fresh machine with no timings kept yet.
# Names as the test programs give them, without the value a parameterised test appends after "#".
# A test missing here just starts in its turn; a name that no longer exists is ignored, so keep
# the names in step when a heavy test is renamed (ctest --show-only=json-v1 lists each COST).
set(game_test_costs
  "Shipped/EnvironmentSceneTest.LoadsCleanlyAndRuns200000UnitsWithEveryRule/Forest" 200
  "Shipped/EnvironmentSceneTest.LoadsCleanlyAndRuns200000UnitsWithEveryRule/Mine" 200
  "GameScreenshotTest.BoundJumpAndSuperChest" 64
  "GameLoopTest.FiveRunsInARowPayOnceAndKeepTheBest" 58
  "RobberRunTest.TheBotKnocksARobberAwayInEachEnvironment" 49
  "GameScreenshotTest.TheWorldInMotion" 45
  "ProgressionLoopTest.TenRunsPayMissionsAtGameOverAndRaiseTheLevel" 45
  "Environments/LeapAndSuperChestRunsTest.TheBotLeapsCatchesTheArcAndTakesSuperChests/Forest" 38
  "Environments/LeapAndSuperChestRunsTest.TheBotLeapsCatchesTheArcAndTakesSuperChests/Mine" 38
  "KillCampaignTest.EveryPaidGameOverSurvivesAKillAtAnyMoment" 32
  "RunScreensLoopTest.SoundOffAndTheMineLastAcrossARestart" 28
  "GameScreenshotTest.EachEnvironmentHasItsOwnSkyAndLight" 25
  "RobberRunTest.ARobbersApproachIsPictured" 23
  "ProgressionScreenshotTest.TheLevelPopupsFromTheMenusLevelBadge" 23
  "GameScreenshotTest.Rides" 23
  "TutorialLoopTest.FirstRunTeachesTheMovesAndTheNextRunIsOrdinary" 23
  "TutorialLoopTest.ANewPlayerFollowsTheMenuStepsFromTheFirstRunToThePicker" 20
  "BotFlightsTest.ThreeRunsInEachEnvironmentTakeAFlight" 20
  "OnceEndless/SeededRunsTest.TheRunEnds/101" 19
  "OnceEndless/SeededRunsTest.TheRunEnds/227" 18
  "TutorialScreenshotTest.TheMenuAtEachStep" 18
  "TutorialScreenshotTest.TheCharacterLessonAndThePickerHint" 17
  "ProgressionScreenshotTest.TheGameOverScreenWithItsMissions" 17
  "GameScreenshotTest.SectionCutScenes" 17
  "OnceEndless/SeededRunsTest.TheRunEnds/35" 16
  "OnceEndless/SeededRunsTest.TheRunEnds/170" 16
  "GameScreenshotTest.AFlightAndALeanOnAHillRide" 16
  "GameScreenshotTest.RunWithPowerUps" 15
  "CoinPoolBoundTest.ThirtyMinutesOfPiecesKeepThePoolBounded" 15
  "OnceEndless/SeededRunsTest.TheRunEnds/96" 14
  "OnceEndless/SeededRunsTest.TheRunEnds/86" 14
  "OnceEndless/SeededRunsTest.TheRunEnds/226" 14
  "BotPickupsTest.ABotRunTakesPowerupsAndCountsThem" 14
  "ProgressionScreenshotTest.TheMissionPopupOnEachTab" 13
  "GameScreenshotTest.TutorialLessons" 12
  "CommandLineTest.InterruptAndTerminateEndTheGameSavedAndReported" 12
  "CommandLineTest.RunsReportTheirFrameTimesAndMemory" 11
  "ProgressionScreenshotTest.TheLevelUpPopup" 10
  "MenuTutorialTest.EachStepPointsAtItsButtonWithItsBubble" 10
  "GameScreenshotTest.RunInEachEnvironment" 10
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
