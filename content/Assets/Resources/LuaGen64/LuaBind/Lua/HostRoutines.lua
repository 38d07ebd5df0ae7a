-- Functions that wait across frames. A routine's plain `coroutine.yield()` waits for the next frame.

Routine = {}

local stopped = setmetatable({}, { __mode = "k" })

-- Answers whether the routine has more to do.
local function Resume(routine, ...)
    if stopped[routine] or coroutine.status(routine) ~= "suspended" then
        return false
    end
    local ok, message = coroutine.resume(routine, ...)
    if not ok then
        error(debug.traceback(routine, tostring(message)), 0)
    end
    return coroutine.status(routine) == "suspended"
end

-- Runs `func(...)` up to its first wait, and answers the routine.
function Routine.Start(func, ...)
    assert(_StepEachFrame, "Routine.Start: no behaviour resumes routines")
    local routine = coroutine.create(func)
    if Resume(routine, ...) then
        _StepEachFrame(function()
            return Resume(routine)
        end)
    end
    return routine
end

function Routine.Stop(routine)
    stopped[routine] = true
end

function Routine.WaitFrames(count)
    for _ = 1, count or 1 do
        coroutine.yield()
    end
end

-- Asks once a frame, from the next one on.
function Routine.WaitUntil(condition)
    repeat
        coroutine.yield()
    until condition()
end

local function WaitOnClock(clock, seconds)
    local due = Host.Time[clock] + seconds
    Routine.WaitUntil(function()
        return Host.Time[clock] >= due
    end)
end

-- Game time, which the time scale slows.
function Routine.Wait(seconds)
    WaitOnClock("GameSeconds", seconds)
end

function Routine.WaitRealSeconds(seconds)
    WaitOnClock("RealSeconds", seconds)
end
