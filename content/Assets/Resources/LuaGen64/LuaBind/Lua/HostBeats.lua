-- The per-frame events. `UpdateBeat` gives (real seconds since its last firing, unscaled frame time).

local Beat = {}
Beat.__index = Beat

local function NewBeat()
    return setmetatable({ handlers = {}, subscribed = {} }, Beat)
end

-- The list is replaced, never changed, so that handlers may come and go while it fires.
local function CopyWithout(handlers, unwanted)
    local copy = {}
    for _, handler in ipairs(handlers) do
        if handler ~= unwanted then
            copy[#copy + 1] = handler
        end
    end
    return copy
end

-- With `owner`, the handler gets it as its first argument. Adding a handler twice has no effect.
function Beat:Add(func, owner)
    local handler = Callback(func, owner)
    if not self.subscribed[handler] then
        self.subscribed[handler] = true
        self.handlers = CopyWithout(self.handlers)
        table.insert(self.handlers, handler)
    end
end

function Beat:Remove(func, owner)
    local handler = Callback(func, owner)
    self.subscribed[handler] = nil
    self.handlers = CopyWithout(self.handlers, handler)
end

function Beat:Clear()
    self.handlers, self.subscribed = {}, {}
end

function Beat:Count()
    return #self.handlers
end

-- A handler that fails does not keep the others from running; the errors are raised together at the end.
function Beat:Fire(...)
    local errors
    for _, handler in ipairs(self.handlers) do
        if self.subscribed[handler] then
            local ok, message = xpcall(handler, debug.traceback, ...)
            if not ok then
                errors = (errors and errors .. "\n" or "") .. tostring(message)
            end
        end
    end
    if errors then
        error(errors, 0)
    end
end

UpdateBeat = NewBeat()
LateUpdateBeat = NewBeat()
-- Never fired.
FixedUpdateBeat = NewBeat()
