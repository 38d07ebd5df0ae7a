-- A sampling profiler: notes the running line every thousand instructions. Compiled code runs no hooks, so the
-- compiler is off meanwhile.

local Profiler = { samples = {} }

local INSTRUCTIONS_PER_SAMPLE = 1000

function Profiler:start()
    self.compilerWasOn = jit.status()
    jit.off()
    jit.flush()
    debug.sethook(function()
        local info = debug.getinfo(2, "Sl")
        local place = info.short_src .. ":" .. info.currentline
        self.samples[place] = (self.samples[place] or 0) + 1
    end, "", INSTRUCTIONS_PER_SAMPLE)
end

function Profiler:stop()
    debug.sethook()
    if self.compilerWasOn then
        jit.on()
    end
end

function Profiler:clear()
    self.samples = {}
end

-- One line for each place, the busiest first.
function Profiler:report()
    local lines = {}
    for place, count in pairs(self.samples) do
        lines[#lines + 1] = string.format("%9d %s", count, place)
    end
    table.sort(lines, function(a, b)
        return a > b
    end)
    return table.concat(lines, "\n")
end

return Profiler
