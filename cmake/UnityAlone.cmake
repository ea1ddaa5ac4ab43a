# Files a batched build (REDVALE_UNITY) compiles on their own: each defines at file scope a name that
# another file of its target defines too (in an anonymous namespace, or a namespace and a class of
# one name), which is sound file by file but not in one batch. Pairs of target and file.
set(redvale_unity_alone
  services services/localization/LocalizationLabelType.cpp
  ui ui/controllers/UIMasterController.cpp
  ar ar/ui/ExperienceShareView.cpp
  experiences experiences/model_scenes/GameplayViewSuit.cpp
  experiences experiences/rovers_overview/RoversOverviewWorld.cpp
  timeline timeline/quiz/QuizPopupBuilder.cpp
  app app/scenes/MarsExplorationScene.cpp
  app app/scenes/MarsLandingScene.cpp
  app app/scenes/MarsOverviewScene.cpp
  app app/scenes/OrbitScene.cpp
  app app/scenes/RoversOverviewScene.cpp
  ui ui/widgets/SpotsNavigationBuilder.cpp
  experiences experiences/portal_and_models/PortalWorld.cpp
  engine_tests tests/engine/core/LifecycleTest.cpp
  ui_tests tests/ui/dialogs/DialogCallerTest.cpp
)
while(redvale_unity_alone)
  list(POP_FRONT redvale_unity_alone target file)
  if(TARGET ${target})
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endwhile()
# The benchmarks, a minute of compiling in all, each with its own file-scope helpers: file by file.
if(TARGET redvale_bench)
  set_target_properties(redvale_bench PROPERTIES UNITY_BUILD OFF)
endif()
