local Login = {}

function Login:InitLogin() end
function Login:StartLoginState() end
function Login:OnEndLoginState() end
function Login:Tick(milliseconds) end

return Login
