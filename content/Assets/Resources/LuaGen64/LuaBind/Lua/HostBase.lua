-- What every script can count on, besides the bound classes.

-- Sends `print` to the host's log.
function print(...)
    local parts = {}
    for i = 1, select("#", ...) do
        parts[i] = tostring((select(i, ...)))
    end
    local line = table.concat(parts, "\t")
    if Host then
        Host.Log.Message(line)
    else
        io.write(line, "\n")
    end
end

local boundBySelf = setmetatable({}, { __mode = "k" })

-- A function that calls `func(self, ...)`. The same pair gives the same function for as long as anyone holds it,
-- so a callback that was added can be removed again.
function Callback(func, self)
    assert(type(func) == "function", "Callback: expected a function")
    if self == nil then
        return func
    end
    local bound = boundBySelf[self]
    if not bound then
        bound = setmetatable({}, { __mode = "kv" })
        boundBySelf[self] = bound
    end
    local callback = bound[func] or function(...)
        return func(self, ...)
    end
    bound[func] = callback
    return callback
end
