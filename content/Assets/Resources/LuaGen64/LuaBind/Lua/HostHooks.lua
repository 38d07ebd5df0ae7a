-- The hook registry. `Hooks.Register`, `Find`, `Mode` and `Clear` are native.

Hooks.NONE, Hooks.AFTER, Hooks.BEFORE, Hooks.INSTEAD = 0, 1, 2, 3

-- The id of "Class.Method" or "Namespace.Class.Method". An overloaded method needs its parameter list too.
function Hooks.Id(name)
    local names, id = {}, nil
    for fullName, found in pairs(Hooks.Find(name)) do
        names[#names + 1], id = fullName, found
    end
    if #names == 0 then
        error("no method that can be hooked is named " .. name, 2)
    elseif #names > 1 then
        table.sort(names)
        error(name .. " is ambiguous; write one of:\n\t" .. table.concat(names, "\n\t"), 2)
    end
    return id
end

-- `method` is an id or a name. A method has one hook at a time.
function Hooks.Set(method, mode, func)
    Hooks.Register(type(method) == "string" and Hooks.Id(method) or method, mode, func)
end

function Hooks.After(method, func)
    Hooks.Set(method, Hooks.AFTER, func)
end

function Hooks.Before(method, func)
    Hooks.Set(method, Hooks.BEFORE, func)
end

function Hooks.Instead(method, func)
    Hooks.Set(method, Hooks.INSTEAD, func)
end

function Hooks.Remove(method)
    Hooks.Set(method, Hooks.NONE)
end
