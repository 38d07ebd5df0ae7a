-- The error lines that a healthy run of the sample writes, since the engine layer writes them at error level by
-- design, grouped by the step that writes them. `Include("shared/HealthyErrors.lua")` answers this table; a scenario
-- hands each group that its steps go through to `Scenario.AllowErrors`, and any other error line fails it.
return {
    -- The start and the update: the publisher's events, the version folder, and the packaged files and texts that
    -- an installation with only its movie does without.
    start = {
        "SubmitAdNormalData : ", "SubmitAdNormalData jsonNormalData: ", "SubmitAdNormalData ----::",
        "SubmitAdNormalData eventdata tojson:  ",
        "GetAmericaVersionFileVersion: ",
        "LoadFromStreamingAssets error no file : ",
        "UELuaDownLoad.LoadFromResources error: cant load from resources ",
        "UEInGameVersion:IsSmallPackage: ",
        "UEDLCFileMan.OnLoadVersionFile load version file error data is null! ",
        "UEMultiPackage:LoadTextConfig GetMultiPackString(TextConfigPath) is null!",
        "LoadArraignFromFile : Read ARRAIGN file failed!",
    },
    -- The end of the program.
    close = { "destroy main frame!" },
    -- The publisher's answer to a login.
    login = { "SDK LOGIN SUCCESS, parse data = ", "SDK LOGIN SUCCESS, channelId = " },
    -- The opening movie of a first arrival.
    movie = { "BegingMovie0::  " },
    -- A switch of language, which the publisher's SDK is told of.
    language = { "Set America SDK Language = " },
    -- A connection that ends: the script's disconnect, the session's close, and the end of its threads.
    disconnect = {
        "Disconnect1", "Disconnect2", "Disconnect3", "Disconnect loop ",
        "session.closing ~~~~ channel.Shutdown !", "session.closing ~~~~ channel.Close !",
        "NetIO Close", "ShutDown thread pool !!! ",
    },
    -- A connection that the server ends, as on a refused login.
    refused = { "Sesson Receive Error ! recvcount == ", "PollIn Closing!" },
    -- A logout to the update screen, which releases the game object.
    restart = { "game is null!" },
}
