// The diagnostics engine: reviews one open return and lists its findings.
#pragma once
