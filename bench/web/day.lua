-- The day's sheet of a signed-in member: wrk -s day.lua <url> -- <cookie> <path>
local cookie, path
function init(args)
  cookie, path = args[1], args[2]
end
function request()
  return wrk.format("GET", path, {["Cookie"] = cookie})
end
function response(status)
  if status ~= 200 then
    error("day page answered " .. status)
  end
end
