-- The first arrival in the village: the opening movie, and then the welcome cut-scene. A click or Escape skips the
-- movie. The movie ships with the application (apps/davado-recipes/Movie.cpp); the cut-scene is a template.

local Util, CutScenes = RUDavado.RUDavadoUtil, RUDavado.UEKSequencerMan

local MOVIE = "Intro.mp4"
local CUT_SCENE = "Assets&Resources&KSequencerData&Welcome.template"
local BLEND_SECONDS, SHOW_UI, SYNC, SHADOWS = 0, false, false, true

local Welcome = {}

-- `done` runs once both are over, unless `Stop` comes first.
function Welcome.Play(done)
    Welcome.playing, Welcome.movieEnded, Welcome.cutSceneEnded = true, false, false
    local function Finish()
        local wanted = Welcome.playing
        Welcome.cutSceneEnded, Welcome.playing = true, false
        if wanted then done() end
    end
    local function PlayCutScene()
        Welcome.movieEnded = true
        if not Welcome.playing then return end
        CutScenes.Instance:PlaySequencer(CUT_SCENE, BLEND_SECONDS, SHOW_UI, SYNC, Finish, SHADOWS, nil)
    end
    if not Util.PlayMovie(MOVIE, PlayCutScene, true) then PlayCutScene() end
end

function Welcome.Stop()
    if not Welcome.playing then return end
    Welcome.playing = false
    CutScenes.Instance:StopCurSequencer()
end

return Welcome
