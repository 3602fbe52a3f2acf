9370 Grains and oilseeds
9371 Wheat
9372 Oats
9373 Barley
9374 Mixed grains
9375 Corn
9376 Canola
9377 Flaxseed
9378 Soya beans
9379 Wheat board payments
9420 Other crop revenues
9421 Fruit
9422 Potatoes
9423 Vegetables
9424 Tobacco
9425 Greenhouse and nursery products
9426 Forage crops
9470 Livestock and animal products revenue
9471 Cattle
9472 Swine
9473 Poultry
9474 Sheep and lambs
9475 Pregnant mare urine (PMU)
9476 Milk and cream (excluding dairy subsidies)
9477 Eggs for consumption
9478 Hatching eggs
9479 Aquaculture (hatching and raising)
9480 Horses (breeding and meat)
9520 Other commodities
9521 Maple products
9522 Artificial insemination
9523 Semen production
9524 Embryo production
9540 Program payment revenues
9541 Dairy subsidies
9542 Crop insurance
9543 NISA payments
9544 Disaster Assistance Program payments
9570 Rebates
9571 Rebates - fuel
9572 Rebates - interest
9573 Rebates - property taxes
9574 Resales, rebates, GST for NISA eligible expenses
9575 Rebates, GST for NISA non-eligible expenses
9600 Other farm revenues/losses
9601 Custom or contract work
9602 Wood sales
9603 Horse racing
9604 Insurance proceeds
9605 Patronage dividends
9606 Rental income
9607 Interest income
9608 Dividend income
9609 Gains/losses on disposal of assets
9610 Gravel
9611 Trucking
9612 Resale of commodities purchased
9613 Leases (gas, oil, well, surface, etc.)
9614 Machine rentals
9615 Farming partnership income/loss
9616 Farming joint venture income/loss
9650 Non-farming income
9659 Total farm revenue
