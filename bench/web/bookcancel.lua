-- Sixteen members book and cancel at once, one wrk thread and connection each:
--   wrk -t16 -c16 -s bookcancel.lua <url> -- <members file>
-- The members file has lines "<cookie> <form token> <yyyy-mm-dd> <HH:MM>", one per member. Each
-- member books its time, looks up its bookings, cancels the one it got, and starts again.
local members = {}
local threads = {}
local next_member = 1

function setup(thread)
  if #members == 0 then
    for line in io.lines(MEMBERS_FILE or os.getenv("WEBBENCH_MEMBERS")) do
      local cookie, token, day, time = line:match("^(%S+) (%S+) (%S+) (%S+)$")
      members[#members + 1] = {cookie = cookie, token = token, day = day, time = time}
    end
  end
  local m = members[next_member]
  next_member = next_member + 1
  thread:set("cookie", m.cookie)
  thread:set("token", m.token)
  thread:set("day", m.day)
  thread:set("time", m.time)
  table.insert(threads, thread)
end

local step, record = "book", nil
booked, reserved, cancelled, failed = 0, 0, 0, 0

local function form(fields)
  return wrk.format("POST", "/" .. fields.path, {
    ["Cookie"] = cookie,
    ["Content-Type"] = "application/x-www-form-urlencoded",
  }, fields.body)
end

function request()
  if step == "book" then
    return form({path = "book", body = "token=" .. token .. "&date=" .. day .. "&time=" .. time:gsub(":", "%%3A") ..
      "&players=4&carts=0&booking=0&seen=0"})
  elseif step == "mine" then
    return wrk.format("GET", "/mine", {["Cookie"] = cookie})
  else
    return form({path = "cancel", body = "token=" .. token .. "&booking=" .. record})
  end
end

function response(status, headers, body)
  if step == "book" then
    if status == 303 then
      booked = booked + 1
      step = "mine"
    elseif status == 200 and body:find("Time Reserved!", 1, true) then
      reserved = reserved + 1
    else
      failed = failed + 1
    end
  elseif step == "mine" then
    record = body:match('href="/cancel%?booking=(%d+)"')
    if record then
      step = "cancel"
    else
      failed = failed + 1
      step = "book"
    end
  else
    if status == 303 then
      cancelled = cancelled + 1
    else
      failed = failed + 1
    end
    step = "book"
  end
end

function done(summary, latency, requests)
  local b, r, c, f = 0, 0, 0, 0
  for _, thread in ipairs(threads) do
    b = b + thread:get("booked")
    r = r + thread:get("reserved")
    c = c + thread:get("cancelled")
    f = f + thread:get("failed")
  end
  io.write(string.format("OUTCOME booked=%d reserved=%d cancelled=%d failed=%d\n", b, r, c, f))
  io.write(string.format("LATENCY p50=%.2fms p99=%.2fms max=%.2fms requests=%d\n", latency:percentile(50) / 1000,
    latency:percentile(99) / 1000, latency.max / 1000, summary.requests))
end
